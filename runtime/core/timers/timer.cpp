/*
 * Fires one action from a thread that `Set` starts when none is running and that ends once no
 * action is left. The state is shared under `_mutex`, and `_changed` wakes the thread to look at
 * it again. The lock is released while the action runs, so the action may call `Stop` or set the
 * timer anew.
 */
#include "runtime/core/timers/timer.h"

#include <cmath>
#include <utility>

#include "platform/base/error.h"

namespace tamrik {

using Milliseconds = std::chrono::duration<double, std::milli>;

double MillisecondsSince1970() {
  return Milliseconds(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Timer::Set(Action action, double interval, bool repeat) {
  Stop();
  // Written as a negation so that NaN is refused too. The previous action is gone by then.
  if (!(interval >= 0 && interval <= INT32_MAX)) throw Error("a timer cannot wait {} ms", interval);

  std::scoped_lock lock(_mutex);
  if (_disposed) throw Error("the timer has been disposed of");
  _timeEvent = std::move(action);
  _interval = std::chrono::ceil<Clock::duration>(Milliseconds(std::max(interval, 1.0)));
  _due = Clock::now() + _interval;
  _repeat = repeat;
  _changed.notify_all();
  if (_threadRuns) return;
  // The old thread has left its loop but must still be joined: assigning over a joinable
  // `std::thread` ends the process.
  if (_thread.joinable()) _thread.join();
  _thread = std::thread(&Timer::Run, this);
  _threadRuns = true;
}

void Timer::Run() {
  std::unique_lock lock(_mutex);
  while (_timeEvent) {
    if (Clock::now() < _due) {
      // Waits on a copy, as `Set` may change `_due` meanwhile; the loop then checks everything
      // again.
      _changed.wait_until(lock, Clock::time_point(_due));
      continue;
    }
    const Action action = _repeat ? _timeEvent : std::exchange(_timeEvent, nullptr);
    // Missed firings are not all made up: with 100 ms, due at 1000 but run at 1350, the next are
    // due at 1350 and 1450.
    _due = std::max(_due + _interval, Clock::now());
    lock.unlock();
    try {
      action();
    } catch (const std::exception&) {
    }
    lock.lock();
  }
  _threadRuns = false;
}

void Timer::Stop() {
  std::scoped_lock lock(_mutex);
  _timeEvent = nullptr;
  _changed.notify_all();
}

void Timer::Dispose() {
  {
    std::scoped_lock lock(_mutex);
    // Set before `Stop`, so that no `Set` on another thread can arm the timer after it.
    _disposed = true;
  }
  Stop();
  if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
}

std::string Timer::GetTimeStamp() const {
  return std::to_string(std::llrint(MillisecondsSince1970()));
}

}  // namespace tamrik
