#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace tamrik::test {

/// Collects the log, from every thread, for as long as it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  void Add(LogLevel level, std::string line);
  void Clear();

  std::vector<std::string> Lines() const;
  std::vector<std::string> Errors() const;
  /// How many lines hold `text`.
  int Count(std::string_view text) const;
  bool Has(std::string_view text) const { return Count(text) > 0; }

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
  std::vector<std::string> _errors;
};

}  // namespace tamrik::test
