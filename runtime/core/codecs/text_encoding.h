#pragma once

#include <string>
#include <string_view>

namespace tamrik {

enum class TextEncoding { UTF8, ASCII, Latin1, UTF16LittleEndian, UTF16BigEndian };

/// A character that the encoding lacks becomes '?'. UTF-8 passes unchanged in both directions.
std::string EncodeText(std::string_view text, TextEncoding encoding);

/// Bytes that spell no character become U+FFFD.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

}  // namespace tamrik
