#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/json_fwd.h"

namespace tamrik {

constexpr int maxJsonDepth = 200;

/// Parses text from outside. Fails if it is malformed or nested deeper than `maxJsonDepth`.
Json ParseJson(std::string_view text);

/// Compact text that escapes only what JSON requires. Bytes that are not UTF-8 become U+FFFD.
std::string WriteJson(const Json& value);

}  // namespace tamrik
