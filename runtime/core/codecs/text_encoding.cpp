/*
 * Converts between UTF-8 and the other encodings one character at a time, with U+FFFD standing for
 * whatever cannot be read. The single-byte encodings differ just in their highest character, and
 * the UTF-16 ones just in byte order.
 */
#include "runtime/core/codecs/text_encoding.h"

#include "platform/base/bytes.h"
#include "platform/base/utf8.h"

namespace tamrik {
namespace {

using enum TextEncoding;

constexpr char32_t unknown = 0xFFFD;
constexpr char32_t highSurrogate = 0xD800, lowSurrogate = 0xDC00, firstPair = 0x10000;

bool IsSingleByte(TextEncoding encoding) { return encoding == ASCII || encoding == Latin1; }
char32_t HighestOf(TextEncoding encoding) { return encoding == ASCII ? 0x7F : 0xFF; }
ByteOrder OrderOf(TextEncoding encoding) {
  return encoding == UTF16BigEndian ? ByteOrder::Big : ByteOrder::Little;
}

char32_t ReadUtf16(ByteReader& reader, ByteOrder order) {
  // Takes an odd last byte, so that the loop in `DecodeText` can end.
  if (reader.Remaining() < 2) return reader.Take(1), unknown;
  const char32_t first = reader.Read<uint16_t>(order);
  // D800 to DFFF share their top five bits; other units are whole characters.
  if (first >> 11 != highSurrogate >> 11) return first;
  if (first >= lowSurrogate || reader.Remaining() < 2) return unknown;
  // Reads through a copy, so a unit that does not complete the pair is left for the next call.
  const char32_t second = ByteReader(reader).Read<uint16_t>(order);
  if (second >> 10 != lowSurrogate >> 10) return unknown;
  reader.Take(2);
  // D83D and DE00 give 10000 + F400 + 200 = 1F600, in hexadecimal.
  return firstPair + ((first - highSurrogate) << 10) + (second - lowSurrogate);
}

}  // namespace

std::string EncodeText(std::string_view text, TextEncoding encoding) {
  if (encoding == UTF8) return std::string(text);
  std::string bytes;
  while (!text.empty()) {
    const char32_t character = TakeCharacter(text).codePoint.value_or(unknown);
    if (IsSingleByte(encoding)) {
      bytes += character <= HighestOf(encoding) ? static_cast<char>(character) : '?';
    } else if (character < firstPair) {
      AppendInteger<uint16_t>(bytes, character, OrderOf(encoding));
    } else {
      // The reverse: 1F600 gives D800 + 3D and DC00 + 200.
      AppendInteger<uint16_t>(bytes, highSurrogate + ((character - firstPair) >> 10),
                              OrderOf(encoding));
      AppendInteger<uint16_t>(bytes, lowSurrogate + (character & 0x3FF), OrderOf(encoding));
    }
  }
  return bytes;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
  if (encoding == UTF8) return std::string(bytes);
  std::string text;
  for (ByteReader reader(bytes); reader.Remaining() > 0;) {
    if (IsSingleByte(encoding)) {
      const char32_t character = reader.Read<uint8_t>();
      text += ToUtf8(character <= HighestOf(encoding) ? character : unknown);
    } else {
      text += ToUtf8(ReadUtf16(reader, OrderOf(encoding)));
    }
  }
  return text;
}

}  // namespace tamrik
