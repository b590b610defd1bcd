/*
 * Steps through UTF-8 with utf8proc, one character at a time. `TakeCharacter` does the decoding
 * for the check and for `ToLower`, which encodes again through `ToUtf8`.
 */
#include "platform/base/utf8.h"

#include <utf8proc.h>

namespace tamrik {

Utf8Character TakeCharacter(std::string_view& rest) {
  utf8proc_int32_t codePoint = 0;
  const utf8proc_ssize_t length =
      utf8proc_iterate(reinterpret_cast<const uint8_t*>(rest.data()), rest.size(), &codePoint);
  // On an error the length is negative; taking one byte anyway keeps the callers' loops moving
  // towards the end.
  Utf8Character character{rest.substr(0, length > 0 ? length : 1)};
  if (length > 0) character.codePoint = codePoint;
  rest.remove_prefix(character.bytes.size());
  return character;
}

bool IsWellFormedUtf8(std::string_view text) {
  while (!text.empty()) {
    if (!TakeCharacter(text).codePoint) return false;
  }
  return true;
}

std::string_view CategoryOf(char32_t codePoint) { return utf8proc_category_string(codePoint); }

bool IsWordCharacter(char32_t codePoint) {
  const utf8proc_category_t category = utf8proc_category(codePoint);
  // Relies on utf8proc numbering the letter categories LU, LL, LT, LM and LO in a row.
  return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) ||
         category == UTF8PROC_CATEGORY_ND || category == UTF8PROC_CATEGORY_PC;
}

std::string ToLower(std::string_view text) {
  std::string lower;
  while (!text.empty())
    lower += ToUtf8(utf8proc_tolower(TakeCharacter(text).codePoint.value_or(0xFFFD)));
  return lower;
}

std::string ToUtf8(char32_t codePoint) {
  uint8_t bytes[4];
  return {bytes, bytes + utf8proc_encode_char(codePoint, bytes)};
}

}  // namespace tamrik
