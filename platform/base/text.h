#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrik {

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != text.npos;
}

/// The pieces between separators, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);

/// Without the ASCII white space at either end.
std::string_view Trim(std::string_view text);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string ToLowerAscii(std::string_view text);

// Where a text meets what takes C strings, which end at its first zero byte.

/// Fails, naming the text as `what`, if it holds a zero byte.
void RefuseZeroBytes(std::string_view text, std::string_view what);
/// The text with each zero byte written as the two characters \0, so that all of it is shown.
std::string ShowZeroBytes(std::string_view text);

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);

/// A random GUID of version 4: lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
std::string NewGuid();

/// The number that the whole of `text` spells, if it does and the number fits.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace tamrik
