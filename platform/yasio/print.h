#pragma once

#include <atomic>
#include <string>

#include <fmt/core.h>

#include "platform/yasio/yasio.h"

namespace tamrik::yasio {

/// Where the library's lines go: the service's own print callback, else the global one, else
/// nowhere. Any thread.
class Printer {
 public:
  static void SetGlobal(yasio_print_fn print) { _global = print; }
  void Set(yasio_print_fn print) { _own = print; }

  /// Level 0 is information, 1 a warning, 2 an error.
  template <class... Args>
  void operator()(int level, fmt::format_string<Args...> format, Args&&... args) const {
    Write(level, fmt::format(format, std::forward<Args>(args)...));
  }
  void Write(int level, const std::string& line) const;

 private:
  static inline std::atomic<yasio_print_fn> _global{nullptr};
  std::atomic<yasio_print_fn> _own{nullptr};
};

/// For what concerns no service.
extern Printer globalPrint;

}  // namespace tamrik::yasio
