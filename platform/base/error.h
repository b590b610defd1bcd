#pragma once

#include <stdexcept>
#include <string>

#include <fmt/core.h>

namespace tamrik {

/// A failure, with a message that a game's author can act on.
class Error : public std::runtime_error {
 public:
  template <class... Args>
  explicit Error(fmt::format_string<Args...> format, Args&&... args)
      : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}

  /// The script stack where the failure arose; empty for a failure of native code.
  const std::string& Trace() const { return _trace; }

 protected:
  std::string _trace;
};

/// The script stack of any failure; empty if it has none.
inline std::string TraceOf(const std::exception& failure) {
  const auto* error = dynamic_cast<const Error*>(&failure);
  return error ? error->Trace() : "";
}

/// The failure's message and, on the lines below it, its script stack.
inline std::string Describe(const std::exception& failure) {
  const std::string trace = TraceOf(failure);
  return failure.what() + (trace.empty() ? "" : "\n" + trace);
}

}  // namespace tamrik
