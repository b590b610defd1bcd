#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <string>

#include <fmt/core.h>

namespace tamrik {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

/// Sends the log to `sink`, one line at a time, or to standard error when it is empty. Lines below
/// `lowest` are discarded before their text is made. The previous sink is not called once this has
/// returned.
void SetLogSink(LogSink sink, LogLevel lowest = LogLevel::Info);

namespace detail {
/// The lowest level that goes anywhere, read without a lock for each line.
inline std::atomic<LogLevel> lowest{LogLevel::Info};
}  // namespace detail

/// Whether a line of this level goes anywhere: when it does not, its text need not be made. Any
/// thread; inline, as every line asks it, most of them on paths that run all the time.
inline bool Logs(LogLevel level) { return level >= detail::lowest.load(std::memory_order_relaxed); }

/// Any thread.
void Log(LogLevel level, const std::string& line);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  if (Logs(LogLevel::Info)) Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  if (Logs(LogLevel::Warning))
    Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  if (Logs(LogLevel::Error)) Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Writes a line to standard output, past the log. Any thread.
void PrintLine(std::string_view line);

/// Logs a failure that nobody handled, with its script stack if it has one.
void LogException(const std::exception& failure);

/// Runs `work`, logging its failure instead of passing it on. False if it failed.
template <class Work>
bool Guarded(Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& failure) {
    LogException(failure);
    return false;
  }
}

}  // namespace tamrik
