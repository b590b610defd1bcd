#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tamrik {

/// One step through a text that need not be well formed.
struct Utf8Character {
  std::string_view bytes;
  std::optional<char32_t> codePoint{};  ///< none for a stray byte, which is a step of its own
};

/// Takes the first character off `rest`, which must not be empty.
Utf8Character TakeCharacter(std::string_view& rest);

bool IsWellFormedUtf8(std::string_view text);

/// The Unicode general category, such as "Lu".
std::string_view CategoryOf(char32_t codePoint);

/// A letter, a decimal digit or a connector such as '_'.
bool IsWordCharacter(char32_t codePoint);

/// Unicode lower case, character by character; a stray byte becomes U+FFFD.
std::string ToLower(std::string_view text);

/// A surrogate gives the three bytes of its number, which are not well formed.
std::string ToUtf8(char32_t codePoint);

}  // namespace tamrik
