#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tamrik {

using FormatArgument = std::variant<std::string, int64_t, double>;

/// Fills the placeholders "{index}", "{index,width}" and "{index,width:style}"; "{{" and "}}" stand
/// for the braces. A negative width aligns left. Numbers take the styles D, X, x and F, each with
/// an optional count of digits, and ignore any other. Fails for a malformed format, and for an
/// index without an argument.
std::string FormatComposite(std::string_view format, std::span<const FormatArgument> arguments);

}  // namespace tamrik
