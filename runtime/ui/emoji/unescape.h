#pragma once

#include <string>
#include <string_view>

namespace tamrik {

/// Replaces the escape sequences of regular expressions with the characters they stand for: `\n`
/// and its kin, `\xHH`, `\uHHHH` (two of which may be a surrogate pair), `\cX`, up to three octal
/// digits, and a backslash before punctuation or a space. Any other backslash stays as typed.
std::string Unescape(std::string_view text);

}  // namespace tamrik
