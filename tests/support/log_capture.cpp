#include "tests/support/log_capture.h"

#include <algorithm>

namespace tamrik::test {

LogCapture::LogCapture() {
  SetLogSink([this](LogLevel level, const std::string& line) { Add(level, line); });
}

LogCapture::~LogCapture() { SetLogSink(nullptr); }

void LogCapture::Add(LogLevel level, std::string line) {
  std::scoped_lock lock(_mutex);
  if (level == LogLevel::Error) _errors.push_back(line);
  _lines.push_back(std::move(line));
}

void LogCapture::Clear() {
  std::scoped_lock lock(_mutex);
  _lines.clear();
  _errors.clear();
}

std::vector<std::string> LogCapture::Lines() const {
  std::scoped_lock lock(_mutex);
  return _lines;
}

std::vector<std::string> LogCapture::Errors() const {
  std::scoped_lock lock(_mutex);
  return _errors;
}

int LogCapture::Count(std::string_view text) const {
  std::scoped_lock lock(_mutex);
  return std::ranges::count_if(_lines, [&](auto& line) { return line.find(text) != line.npos; });
}

}  // namespace tamrik::test
