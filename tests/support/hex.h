#pragma once

#include "platform/base/text.h"

namespace tamrik::test {

/// The bytes that pairs of hexadecimal digits spell. Spaces are for the reader.
inline std::string FromHex(std::string_view spacedHex) {
  const std::string hex = ReplaceAll(spacedHex, " ", "");
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

}  // namespace tamrik::test
