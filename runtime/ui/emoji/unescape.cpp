/*
 * Turns typed escape sequences into characters in one pass from left to right. `Unescape` asks
 * `ReadEscape` at each position, which picks a reader by the character after the backslash; a
 * reader gives the character and the bytes it used, or nothing, and then one byte is copied as it
 * is.
 */
#include "runtime/ui/emoji/unescape.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/base/utf8.h"

namespace tamrik {
namespace {

struct Escape {
  char32_t character;
  size_t length;  ///< in bytes, the backslash included
};

std::optional<Escape> ReadHex(std::string_view text, std::string_view prefix, size_t digits) {
  const size_t length = prefix.size() + digits;
  if (!text.starts_with(prefix) || text.size() < length) return std::nullopt;
  uint32_t value = 0;
  const char* end = text.data() + length;
  // Stopping short of `end` means a character that is no hex digit, so `\x4g` is refused whole,
  // not read as 4.
  if (std::from_chars(end - digits, end, value, 16).ptr != end) return std::nullopt;
  return Escape{value, length};
}

std::optional<Escape> ReadCodeUnits(std::string_view text) {
  const auto first = ReadHex(text, "\\u", 4);
  if (!first || (first->character & 0xfc00) != 0xd800) return first;
  const auto second = ReadHex(text.substr(first->length), "\\u", 4);
  if (!second || (second->character & 0xfc00) != 0xdc00) return first;
  return Escape{0x10000 + ((first->character & 0x3ff) << 10 | (second->character & 0x3ff)),
                first->length + second->length};
}

Escape ReadOctal(std::string_view text) {
  const std::string_view digits = text.substr(1, 3);
  uint32_t value = 0;
  const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), value, 8).ptr;
  // Reading stops at the first character that is not octal: `\18` gives 1 and leaves the 8. `\777`
  // is 511, cut to 255.
  return {value & 0xff, static_cast<size_t>(end - text.data())};
}

std::optional<Escape> ReadControl(std::string_view text) {
  if (text.size() < 3) return std::nullopt;
  const char letter = text[2] >= 'a' && text[2] <= 'z' ? text[2] - 'a' + 'A' : text[2];
  if (letter < '@' || letter > '_') return std::nullopt;
  // `\cJ` and `\cj` both give 74 - 64 = 10, a newline.
  return Escape{static_cast<char32_t>(letter - '@'), 3};
}

std::optional<Escape> ReadEscape(std::string_view text) {
  if (text.size() < 2 || text[0] != '\\') return std::nullopt;
  const unsigned char kind = text[1];
  constexpr std::string_view letters = "abefnrtv", meanings = "\a\b\x1b\f\n\r\t\v";
  if (const size_t index = letters.find(kind); index != letters.npos) {
    return Escape{static_cast<char32_t>(meanings[index]), 2};
  }
  if (kind == 'x') return ReadHex(text, "\\x", 2);
  if (kind == 'u') return ReadCodeUnits(text);
  if (kind == 'c') return ReadControl(text);
  if (kind >= '0' && kind <= '7') return ReadOctal(text);
  // Letters, digits and `_` that reach this line are no known escape, so their backslash stays.
  if (kind < 0x80 && !std::isalnum(kind) && kind != '_') return Escape{kind, 2};
  return std::nullopt;
}

}  // namespace

std::string Unescape(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    const auto escape = ReadEscape(text);
    result += escape ? ToUtf8(escape->character) : text.substr(0, 1);
    // What was replaced is not read again: `\\n` typed with two backslashes becomes one backslash
    // and an n.
    text.remove_prefix(escape ? escape->length : 1);
  }
  return result;
}

}  // namespace tamrik
