#pragma once

#include <nlohmann/json_fwd.hpp>

namespace tamrik {

/// Keeps member order and 64-bit integers. Looking a member up is linear.
using Json = nlohmann::ordered_json;

}  // namespace tamrik
