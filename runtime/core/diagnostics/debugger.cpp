/*
 * Formats and logs a line and then raises `Callback`, all only while `Enable` is set; `LogText`
 * passes its text as an argument, so braces in it are not parsed.
 */
#include "runtime/core/diagnostics/debugger.h"

#include "platform/base/log.h"

namespace tamrik {

void Debugger::Log(std::string_view format, std::span<const FormatArgument> args) {
  if (!Enable) return;
  LogInfo("[Net] {}", FormatComposite(format, args));
  Callback.Get()();
}

void Debugger::LogText(std::string text) {
  const FormatArgument argument = std::move(text);
  Log("{0}", {&argument, 1});
}

}  // namespace tamrik
