#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/callback.h"

namespace tamrik {

double MillisecondsSince1970();

/// A wall-clock timer that keeps running while the engine is paused or unloaded. Its action runs on
/// the timer's own thread (a script's, as ever, on the main thread), and its failures are dropped.
class Timer {
 public:
  Timer() = default;
  ~Timer() { Dispose(); }

  /// Every `interval` milliseconds; 0 counts as 1. Replaces what was set before.
  void SetTimer(Action onTimedEvent, double interval) {
    Set(std::move(onTimedEvent), interval, true);
  }
  /// Once.
  void SetTimeout(Action onTimedEvent, double interval) {
    Set(std::move(onTimedEvent), interval, false);
  }

  /// A firing that is under way still finishes. The action itself may call this.
  void Stop();
  /// Ends the timer for good, and waits for its thread.
  void Dispose();

  std::string GetTimeStamp() const;

 private:
  using Clock = std::chrono::steady_clock;

  void Set(Action action, double interval, bool repeat);
  void Run();

  std::mutex _mutex;
  std::condition_variable _changed;
  Action _timeEvent;
  Clock::duration _interval{};
  Clock::time_point _due;
  bool _repeat = false;
  bool _disposed = false;
  bool _threadRuns = false;  ///< The thread ends whenever there is nothing left to fire.
  std::thread _thread;
};

}  // namespace tamrik
