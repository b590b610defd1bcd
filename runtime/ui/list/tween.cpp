#include "runtime/ui/list/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/engine/routines/waitable.h"
#include "platform/engine/time.h"

namespace tamrik {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Each family of curves is one shape on [0, 1] that rises from 0 to 1: the "in" curve. The "out"
// curve is its mirror, 1 - in(1 - v), and the "in-out" curve runs the first half in and the
// second half out, each at twice the speed.
using Shape = float (*)(float);

template <int power>
float Power(float v) {
  float product = 1;
  for (int i = 0; i < power; ++i) product *= v;
  return product;
}

float Sine(float v) { return 1 - std::cos(v * pi / 2); }
float Expo(float v) { return std::exp2(10 * (v - 1)); }
float Circ(float v) { return 1 - std::sqrt(1 - v * v); }

/// The out curve is the one written here; the in curve mirrors it.
float BounceOut(float v) {
  if (v < 1 / 2.75f) return 7.5625f * v * v;
  if (v < 2 / 2.75f) {
    const float u = v - 1.5f / 2.75f;
    return 7.5625f * u * u + 0.75f;
  }
  if (static_cast<double>(v) < 2.5 / 2.75) {
    const float u = v - 2.25f / 2.75f;
    return 7.5625f * u * u + 0.9375f;
  }
  const float u = v - 2.625f / 2.75f;
  return 7.5625f * u * u + 0.984375f;
}
float Bounce(float v) { return 1 - BounceOut(1 - v); }

/// 1.70158 is the overshoot; the in-out curve overshoots by 1.525 times as much.
float Back(float v, float overshoot) { return v * v * ((overshoot + 1) * v - overshoot); }
float BackIn(float v) { return Back(v, 1.70158f); }
float BackInOut(float v) { return Back(v, 2.5949095f); }

/// A period of 0.3 and a phase of a quarter of it.
float Elastic(float v) {
  if (v == 0 || v == 1) return v;
  const float u = v - 1;
  return -std::exp2(10 * u) * std::sin((u - 0.075f) * 6.2831855f / 0.3f);
}

struct Family {
  Shape in;
  Shape inOut;  ///< the shape whose halves the in-out curve uses
};

constexpr std::array<Family, 10> families = {{
    {Power<2>, Power<2>},
    {Power<3>, Power<3>},
    {Power<4>, Power<4>},
    {Power<5>, Power<5>},
    {Sine, Sine},
    {Expo, Expo},
    {Circ, Circ},
    {Bounce, Bounce},
    {BackIn, BackInOut},
    {Elastic, Elastic},
}};

/// The share of the way from start to end that a curve has reached.
float Share(int tweenType, float v) {
  if (tweenType == Tween::linear) return std::clamp(v, 0.0f, 1.0f);
  if (tweenType == Tween::spring) {
    const float w = std::clamp(v, 0.0f, 1.0f);
    return (std::sin(w * pi * (0.2f + 2.5f * w * w * w)) * std::pow(1 - w, 2.2f) + w) *
           (1 + 1.2f * (1 - w));
  }
  const Family& family = families[(tweenType - Tween::easeInQuad) / 3];
  switch ((tweenType - Tween::easeInQuad) % 3) {
    case 0:
      return family.in(v);
    case 1:
      return 1 - family.in(1 - v);
    default: {
      const float u = 2 * v;
      // A NaN takes the second half too.
      return u < 1 ? family.inOut(u) / 2 : 1 - family.inOut(2 - u) / 2;
    }
  }
}

}  // namespace

float Tween::GetPosition(int tweenType, float time, float start, float end, float timeLeft) {
  if (tweenType < linear || tweenType > easeInOutElastic) return 0;
  // A time of 0 has no share to give: it counts as done, rather than as NaN.
  const float v = time != 0 ? timeLeft / time : 1;
  return (end - start) * Share(tweenType, v) + start;
}

engine::Routine Tween::TweenPosition(int tweenType, float time, float start, float end,
                                     TweenUpdated tweenUpdated, Action tweenComplete) {
  if (tweenType != immediate && time != 0) {
    _tweenTimeLeft = 0;
    float last = start;
    while (_tweenTimeLeft < time) {
      const float position = GetPosition(tweenType, time, start, end, _tweenTimeLeft);
      tweenUpdated(position, position - last);
      last = position;
      _tweenTimeLeft += engine::Time::UnscaledDelta();
      co_await engine::WaitForNextFrame();
    }
  }
  tweenUpdated(end, 0);
  tweenComplete();
}

}  // namespace tamrik
