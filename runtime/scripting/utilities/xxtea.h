#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tamrik {

/// The XXTEA block cipher over little-endian words, the last of which carries the plain length. A
/// key is cut, or filled with zeros, to 16 bytes. Empty data stays empty in both directions.
///
/// Deciphering gives nothing when the length does not check out: the key is wrong or the data
/// damaged. Any thread.
class XXTEA {
 public:
  using Plain = std::optional<std::string>;

  static std::string Encrypt(std::string_view data, std::string_view key);
  static std::string EncryptToBase64String(std::string_view data, std::string_view key);

  static Plain Decrypt(std::string_view data, std::string_view key);
  static Plain DecryptBase64String(std::string_view data, std::string_view key);
};

}  // namespace tamrik
