#pragma once

#include <variant>

#include "platform/base/callback.h"
#include "runtime/core/mono_singleton.h"

namespace tamrik {

template <class... Args>
using Handler = Callback<void(Args...)>;

class IAnimatable {
 public:
  virtual ~IAnimatable() = default;
  virtual void AdvanceTime() = 0;
};

/// Timers by game time or by frame. A timer's callback is also the handle that clears it.
class TimerManager final : public MonoSingleton<TimerManager>, public IAnimatable {
 public:
  /// The callback when a timer was registered, -1 when the delay was not positive and the callback
  /// has run already, and an unset callback when it was unset.
  template <class... Args>
  using Result = std::variant<Handler<Args...>, int>;

  /// Everything that is advanced once a frame.
  static inline std::vector<std::shared_ptr<IAnimatable>> timerList;

  /// In milliseconds of game time. `values` are handed to the callback each time.
  template <class... Args>
  Result<Args...> SetTimeOut(int delay, Handler<Args...> callback, Args... values) {
    return Create({.delay = delay}, callback, values...);
  }
  template <class... Args>
  Result<Args...> SetInterval(int delay, Handler<Args...> callback, Args... values) {
    return Create({.delay = delay, .repeat = true}, callback, values...);
  }

  /// In passes, of which there is one a frame.
  template <class... Args>
  Result<Args...> SetFrameTimeOut(int delay, Handler<Args...> callback, Args... values) {
    return Create({.delay = delay, .userFrame = true}, callback, values...);
  }
  template <class... Args>
  Result<Args...> SetFrameInterval(int delay, Handler<Args...> callback, Args... values) {
    return Create({.delay = delay, .repeat = true, .userFrame = true}, callback, values...);
  }

  /// Removes the earliest timer that has this callback.
  template <class... Args>
  void clearTimer(const Handler<Args...>& callback) {
    Clear(callback.Identity());
  }
  void clearAllTimer();

  /// One pass. A callback's failure ends it and reaches the caller.
  void AdvanceTime() override;

  /// Game time in milliseconds.
  int64_t currentTime() const;
  /// Wall-clock milliseconds since 1970.
  double GetTimeStamp() const;

 private:
  struct TimerHandler {
    void clear() { *this = {}; }

    int delay = 0;
    bool repeat = false;
    bool userFrame = false;
    int64_t exeTime = 0;
    Action method{};               ///< The callback, with its values.
    const void* handle = nullptr;  ///< The identity of the callback as it was given.
    uint64_t serial = 0;           ///< Rises in creation order; 0 while pooled.
  };
  using Records = std::vector<std::unique_ptr<TimerHandler>>;

  template <class... Args>
  Result<Args...> Create(TimerHandler timer, const Handler<Args...>& callback,
                         const Args&... values) {
    if (!callback) return callback;
    if (timer.delay <= 0) return callback(values...), -1;
    if constexpr (sizeof...(Args) == 0) {
      timer.method = callback;
    } else {
      timer.method = [callback, values...] { callback(values...); };
    }
    timer.handle = callback.Identity();
    Register(std::move(timer));
    return callback;
  }

  void Register(TimerHandler timer);
  void Clear(const void* handle);
  void Recycle(Records::iterator record);
  Records::iterator FirstAfter(uint64_t serial);
  int64_t ClockOf(const TimerHandler& timer) const;
  void CatchUp(TimerHandler& timer, int64_t now);

  void OnInit() override;
  void Update() override;
  void OnDestroy() override;

  Records _pool;
  Records _handlers;
  int64_t _currFrame = 0;
  uint64_t _lastSerial = 0;
};

}  // namespace tamrik
