#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tamrik {

/// AES in ECB mode with PKCS#7 fill, between text and Base64. The key must be 16, 24 or 32 bytes
/// long. A missing or empty text gives nothing. Any thread.
class AesUtils {
 public:
  static std::optional<std::string> AesEncrypt(std::optional<std::string_view> str,
                                               std::string_view key);
  static std::optional<std::string> AesDecrypt(std::optional<std::string_view> str,
                                               std::string_view key);
};

}  // namespace tamrik
