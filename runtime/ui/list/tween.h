#pragma once

#include "platform/base/callback.h"
#include "platform/engine/routines/routine.h"
#include "platform/engine/scene/component.h"

namespace tamrik {

/// The easing curves of the interface, and a routine that runs one frame by frame.
class Tween final : public engine::Component {
 public:
  /// Scripts pass the number.
  enum TweenType : int32_t {
    immediate,
    linear,
    spring,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
  };

  using TweenUpdated = Callback<void(float value, float change)>;

  /// The value `timeLeft` seconds into a tween of `time` seconds from `start` to `end`. The share
  /// of the time is not clamped; a `time` of 0 counts as done. `immediate` and numbers
  /// outside the curves give 0.
  static float GetPosition(int tweenType, float time, float start, float end, float timeLeft);

  /// Reports each frame's value and its change, then `end` and 0, then completes. It advances by
  /// unscaled time, so the game's time scale does not slow it.
  engine::Routine TweenPosition(int tweenType, float time, float start, float end,
                                TweenUpdated tweenUpdated, Action tweenComplete);

  /// Seconds into the running routine; a routine started while another runs resets it.
  float _tweenTimeLeft = 0;
};

}  // namespace tamrik
