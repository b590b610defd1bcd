#pragma once

#include <string>
#include <string_view>

namespace tamrik {

/// Base64 with the standard alphabet, '=' fill and no line breaks. Any thread.
std::string EncodeBase64(std::string_view bytes);

/// Skips white space, and throws an `Error` for anything else that is not Base64.
std::string DecodeBase64(std::string_view text);

}  // namespace tamrik
