/*
 * Expands a format by consuming it from the front: literal text is copied up to the next brace,
 * then an escaped brace or a placeholder is handled. `Fill` takes a placeholder apart from its
 * right end, `Styled` turns the chosen argument into text, and `Fill` pads the result. Errors are
 * thrown, so a partly built text never reaches the caller.
 */
#include "runtime/core/diagnostics/composite_format.h"

#include <fmt/format.h>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tamrik {
namespace {

/// Cuts `text` at the first `separator`, and gives what followed that.
std::optional<std::string_view> CutOff(std::string_view& text, char separator) {
  const size_t at = text.find(separator);
  if (at == text.npos) return std::nullopt;
  const std::string_view rest = text.substr(at + 1);
  text = text.substr(0, at);
  return rest;
}

std::string Styled(const FormatArgument& argument, std::string_view style) {
  const char letter = style.empty() ? 'G' : style[0];
  const auto digits = style.empty() ? std::nullopt : ParseNumber<uint8_t>(style.substr(1));
  // A count of 1 pads nothing. F has a default of its own, two decimals.
  const int count = digits.value_or(1);
  if (const auto* text = std::get_if<std::string>(&argument)) return *text;

  const auto* integer = std::get_if<int64_t>(&argument);
  const double number = integer ? static_cast<double>(*integer) : std::get<double>(argument);
  if (letter == 'F' || letter == 'f') return fmt::format("{:.{}f}", number, digits ? count : 2);
  if (!integer) return fmt::to_string(number);
  // Hex shows the two's complement bits: -1 in style X is sixteen F's.
  const auto bits = static_cast<uint64_t>(*integer);
  if (letter == 'X') return fmt::format("{:0{}X}", bits, count);
  if (letter == 'x') return fmt::format("{:0{}x}", bits, count);
  if (letter != 'D' && letter != 'd') return fmt::to_string(*integer);
  // fmt's width includes the minus sign, so a negative number gets one column more: -5 in style D3
  // is "-005".
  return fmt::format("{:0{}}", *integer, count + (*integer < 0));
}

std::string Fill(const std::string_view placeholder, std::span<const FormatArgument> arguments) {
  std::string_view rest = placeholder;
  // The style goes first, so a ',' inside it is not taken for the start of a width.
  const std::string_view style = CutOff(rest, ':').value_or("");
  const auto width = ParseNumber<int16_t>(Trim(CutOff(rest, ',').value_or("0")));
  const auto index = ParseNumber<size_t>(Trim(rest));
  if (!index || !width) throw Error("bad format: {{{}}} is not a placeholder", placeholder);
  if (*index >= arguments.size()) throw Error("bad format: {{{}}} has no argument", placeholder);

  const std::string text = Styled(arguments[*index], style);
  // The width is a minimum and cuts nothing: "{0,-6:X}" with 255 gives "FF" and four spaces.
  return *width < 0 ? fmt::format("{:<{}}", text, -*width) : fmt::format("{:>{}}", text, *width);
}

}  // namespace

std::string FormatComposite(std::string_view format, std::span<const FormatArgument> arguments) {
  std::string text;
  for (size_t brace; (brace = format.find_first_of("{}")) != format.npos;) {
    text += format.substr(0, brace);
    format.remove_prefix(brace);
    // Doubled braces are tested before placeholders: "{{{0}}}" with 7 yields "{", "7" and "}".
    if (format.starts_with("{{") || format.starts_with("}}")) {
      text += format[0];
      format.remove_prefix(2);
      continue;
    }
    // An `end` of 0 is a single '}', as a doubled one was handled above.
    const size_t end = format.find('}');
    if (end == 0 || end == format.npos) throw Error("bad format: a '{}' stands alone", format[0]);
    text += Fill(format.substr(1, end - 1), arguments);
    format.remove_prefix(end + 1);
  }
  return text.append(format);
}

}  // namespace tamrik
