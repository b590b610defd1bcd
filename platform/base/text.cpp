/*
 * Byte-level helpers for cutting, replacing, checking and printing text, and for making GUIDs. The
 * functions share no state, and the loops that cut text shrink their own view of it, never the
 * caller's.
 */
#include "platform/base/text.h"

#include <random>

#include <fmt/core.h>

#include "platform/base/error.h"

namespace tamrik {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  // What follows the last separator is added after the loop, so "a,,b" gives "a", "" and "b", and
  // an empty text gives one empty piece.
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.emplace_back(text.substr(0, end));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view space = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(space);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 for ever.
  for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return lower;
}

void RefuseZeroBytes(std::string_view text, std::string_view what) {
  if (text.find('\0') != text.npos) throw Error("{} cannot hold a zero byte", what);
}

std::string ShowZeroBytes(std::string_view text) {
  // The length 1 is needed: a view made from the bare literal would be empty.
  return ReplaceAll(text, std::string_view("\0", 1), "\\0");
}

std::string ToHex(std::string_view bytes) {
  std::string hex;
  // Unsigned, or bytes from 0x80 up could give a negative index.
  for (const unsigned char byte : bytes) {
    hex += "0123456789abcdef"[byte >> 4];
    hex += "0123456789abcdef"[byte & 15];
  }
  return hex;
}

std::string NewGuid() {
  std::random_device source;
  // `count` must be 1 to 32; 12 leaves the mask 0xFFF.
  const auto bits = [&](int count) { return source() & (0xFFFFFFFF >> (32 - count)); };
  // The fixed bits mark version 4, of the standard variant.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", bits(32), bits(16), bits(12),
                     0x8000 | bits(14), bits(16), bits(32));
}

}  // namespace tamrik
