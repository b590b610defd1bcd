/*
 * Converts between bytes and Base64 text by shifting bits through one integer, a digit's position
 * in the alphabet being its value both ways.
 */
#include "platform/base/base64.h"

#include <cstdint>

#include "platform/base/error.h"

namespace tamrik {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  for (size_t start = 0; start < bytes.size(); start += 3) {
    const std::string_view group = bytes.substr(start, 3);
    uint32_t bits = 0;
    for (size_t i = 0; i < group.size(); ++i)
      bits |= static_cast<uint8_t>(group[i]) << (16 - 8 * i);
    // A group of n bytes gives n + 1 digits and then fill: the single byte 77 gives the values 19
    // and 16, so "TQ==".
    for (size_t i = 0; i < 4; ++i)
      text += i <= group.size() ? alphabet[bits >> (18 - 6 * i) & 63] : '=';
  }
  return text;
}

std::string DecodeBase64(std::string_view text) {
  std::string bytes;
  uint32_t bits = 0;
  size_t digits = 0;
  size_t fill = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '=') {
      ++fill;
      continue;
    }
    const size_t value = alphabet.find(c);
    if (value == alphabet.npos || fill > 0) throw Error("the text is not valid Base64");
    // Never reset: old digits shift out at the top, and the cast below keeps the low 8 bits.
    bits = bits << 6 | value;
    // Each digit of a group but the first completes a byte.
    if (const size_t place = digits++ % 4) bytes += static_cast<char>(bits >> (6 - 2 * place));
  }
  // Fill is required, so "TQ" fails; "A===" fails too, although its length is a multiple of four.
  if (fill > 2 || (digits + fill) % 4 != 0) throw Error("the text is not valid Base64");
  return bytes;
}

}  // namespace tamrik
