#pragma once

#include <atomic>

#include "platform/base/callback.h"
#include "platform/base/synchronized.h"
#include "runtime/core/diagnostics/composite_format.h"

namespace tamrik {

/// The network log channel: info lines that begin with "[Net] ". Any thread.
class Debugger {
 public:
  /// See `FormatComposite`. The failure of a bad format, or of `Callback`, reaches the caller.
  static void Log(std::string_view format, std::span<const FormatArgument> args);
  /// For a text that may hold braces of its own.
  static void LogText(std::string text);

  static inline std::atomic<bool> Enable = true;
  /// Raised after each line.
  static inline Synchronized<Action> Callback;
};

}  // namespace tamrik
