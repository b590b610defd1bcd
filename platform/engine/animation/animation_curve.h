#pragma once

#include <vector>

namespace tamrik::engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  /// Slopes, in value per unit of time.
  float inTangent = 0;
  float outTangent = 0;
};

/// A cubic curve through its keys, level before the first and after the last.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

  /// In the order of their times.
  const std::vector<Keyframe>& Keys() const { return _keys; }
  void SetKeys(std::vector<Keyframe> keys);

  /// 0 without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace tamrik::engine
