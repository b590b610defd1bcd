#pragma once

#include "platform/physics3d/collision/manifold.h"
#include "platform/physics3d/collision/segment.h"

namespace tamrik::physics3d {

// The three ways in which shapes meet. Each works in the frame of its first shape.

/// A sphere or a capsule.
struct Round {
  Segment core;
  Fixed radius;
};

Manifold CollideRounds(const Round& first, const Round& second, Fixed margin);
Manifold CollideBoxAndRound(const Vector3& halfSize, const Round& round, Fixed margin);
Manifold CollideBoxes(const Vector3& firstHalfSize, const Vector3& secondHalfSize,
                      const Pose& secondPose, Fixed margin);

/// The x, y or z axis, pointing to the side that `side` has by its sign.
inline Vector3 AxisToward(int axis, Fixed side) {
  Vector3 direction;
  direction[axis] = side < 0 ? -1 : 1;
  return direction;
}

/// The axis `steps` after `axis`, from x to y to z and round again, for `steps` of 1 or 2.
inline int AxisAfter(int axis, int steps) {
  static constexpr int cycle[] = {0, 1, 2, 0, 1};
  return cycle[axis + steps];
}

inline int LargestAxis(const Vector3& v) {
  return v.x >= v.y && v.x >= v.z ? 0 : v.y >= v.z ? 1 : 2;
}

/// Of the four edges along `axis` of a box at the origin, the one furthest in `direction`.
inline Segment FurthestEdge(const Vector3& halfSize, int axis, const Vector3& direction) {
  Vector3 center;
  for (int other = 0; other < 3; ++other) {
    if (other != axis) center[other] = direction[other] < 0 ? -halfSize[other] : halfSize[other];
  }
  return {center, AxisToward(axis, 1), halfSize[axis]};
}

}  // namespace tamrik::physics3d
