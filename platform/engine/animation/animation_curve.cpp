/*
 * Keeps keys sorted by time and evaluates the cubic Hermite curve between neighbours; `Evaluate`
 * searches by halving and so relies on the order that `SetKeys` makes.
 */
#include "platform/engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/base/error.h"

namespace tamrik::engine {

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  for (const Keyframe& key : keys) {
    if (!std::isfinite(key.time)) throw Error("a key cannot be at the time {}", key.time);
  }
  std::ranges::stable_sort(keys, {}, &Keyframe::time);
  _keys = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  const auto after = std::ranges::upper_bound(_keys, time, {}, &Keyframe::time);
  if (after == _keys.begin()) return _keys.front().value;
  if (after == _keys.end()) return _keys.back().value;

  // `after` is strictly later than `time`, so `span` is above 0 even where keys share a time.
  const Keyframe& from = *std::prev(after);
  const float span = after->time - from.time;
  const float t = (time - from.time) / span;
  const float rise = after->value - from.value;
  const float bend = (1 - t) * from.outTangent - t * after->inTangent;
  return from.value + rise * t * t * (3 - 2 * t) + span * t * (1 - t) * bend;
}

}  // namespace tamrik::engine
