#pragma once

#include <utility>

#include "platform/physics3d/pose.h"

namespace tamrik::physics3d {

/// The core of a round shape, or an edge of a box.
struct Segment {
  Vector3 center;

  /// Of length 1.
  Vector3 direction;
  Fixed halfLength;

  Vector3 At(Fixed distance) const { return center + direction * distance; }
  Fixed Limited(Fixed distance) const { return Clamp(distance, -halfLength, halfLength); }

  /// How far from the centre it comes closest to `point`.
  Fixed Nearest(const Vector3& point) const { return Limited(Dot(point - center, direction)); }
};

/// The point of each that is closest to the other.
inline std::pair<Vector3, Vector3> ClosestPoints(const Segment& a, const Segment& b) {
  const Vector3 offset = b.center - a.center;
  const Fixed cosine = Dot(a.direction, b.direction), sineSquared = 1 - cosine * cosine;
  const Fixed lean = Dot(offset, a.direction) - cosine * Dot(offset, b.direction);
  const Fixed alongLine = sineSquared > 0.000001_fx ? lean / sineSquared : Fixed();

  const Vector3 onB = b.At(b.Nearest(a.At(a.Limited(alongLine))));
  return {a.At(a.Nearest(onB)), onB};
}

}  // namespace tamrik::physics3d
