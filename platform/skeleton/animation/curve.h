#pragma once

#include "platform/base/math.h"

namespace tamrik::skeleton {

/// How a value gets from one key to the next.
struct Curve {
  enum class Kind { Linear, Stepped, Bezier };

  /// The share of the change made after this share of the time.
  float operator()(float time) const;

  Kind kind = Kind::Linear;
  /// The inner control points of a Bézier curve from (0, 0) to (1, 1); x is time, from 0 to 1.
  Vector2 first{};
  Vector2 second{};
};

}  // namespace tamrik::skeleton
