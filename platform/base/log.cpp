#include "platform/base/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/base/error.h"

namespace tamrik {
namespace {

struct LogState {
  std::recursive_mutex mutex;  // A sink may do something that logs.
  LogSink sink;
};

// Never destroyed: static objects log while the process ends.
LogState& State() {
  static auto& state = *new LogState;
  return state;
}

void WriteLine(std::FILE* stream, std::string_view line) {
  std::fprintf(stream, "%.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stream);
}

}  // namespace

void SetLogSink(LogSink sink, LogLevel lowest) {
  std::scoped_lock lock(State().mutex);
  State().sink = std::move(sink);
  detail::lowest = lowest;
}

void Log(LogLevel level, const std::string& line) {
  if (!Logs(level)) return;
  std::scoped_lock lock(State().mutex);
  if (!Logs(level)) return;  // The sink changed meanwhile.
  if (State().sink) {
    State().sink(level, line);
  } else {
    WriteLine(stderr, line);
  }
}

void PrintLine(std::string_view line) { WriteLine(stdout, line); }

void LogException(const std::exception& failure) { Log(LogLevel::Error, Describe(failure)); }

}  // namespace tamrik
