#pragma once

#include <string>

#include "platform/base/json_fwd.h"

namespace tamrik {

/// The compact text of `body` with the member "snapshot" added. Fails unless it is an object.
std::string WithSnapshot(Json body, Json snapshot);

}  // namespace tamrik
