#pragma once

#include "platform/base/math.h"

namespace tamrik::canvas {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// The share of the spare room that goes to the left of, and above, what is aligned.
inline Vector2 LeadingShare(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  return Vector2(index % 3, index / 3) / 2.0f;
}

}  // namespace tamrik::canvas
