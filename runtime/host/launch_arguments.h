#pragma once

#include "platform/base/json_fwd.h"

namespace tamrik {

/// The launch arguments inside an envelope of "msg", "code" and "data", or else `data` itself.
Json DealDataFormat(const Json& data);

/// Writes the game's name, its URLs and the orientation, in either layout, into the settings. Each
/// is written as it is read, so a failure keeps those before it.
void ApplyLaunchArguments(const Json& arguments);

}  // namespace tamrik
