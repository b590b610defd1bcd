#pragma once

#include "platform/physics2d/geometry/transform.h"

namespace tamrik::physics2d {

/// The path of a centre of mass from `startTime` to the end of a step. Times are fractions of the
/// step, from 0 to 1.
struct Sweep {
  Vector2 center;
  Fixed angle;
  Vector2 localCenter;
  Vector2 startCenter;
  Fixed startAngle;
  Fixed startTime;

  /// Makes the path a standstill at its end, from `time` on.
  void Restart(Fixed time) {
    startCenter = center;
    startAngle = angle;
    startTime = time;
  }

  /// The part of the path that is left at `time`.
  Sweep From(Fixed time) const {
    if (time <= startTime) return *this;
    const Fixed done = (time - startTime) / (1 - startTime);
    return {center, angle, localCenter, startCenter + Travel() * done, startAngle + Turn() * done,
            time};
  }

  Vector2 Travel() const { return center - startCenter; }
  Fixed Turn() const { return angle - startAngle; }

  Transform Start() const { return Place(startCenter, Rotation::Of(startAngle)); }
  Transform End() const { return Place(center, Rotation::Of(angle)); }

  Transform Place(Vector2 at, Rotation rotation) const {
    // A body whose centre of mass is its origin, as a box's or a circle's is, turns about it.
    if (localCenter == Vector2()) return {at, rotation};
    return {at - rotation * localCenter, rotation};
  }
};

}  // namespace tamrik::physics2d
