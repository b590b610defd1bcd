#pragma once

#include "platform/physics2d/geometry/convex.h"

namespace tamrik::physics2d {

struct FaceGap {
  int face = 0;
  Fixed distance = Fixed::Smallest();
};

/// The face of `a` that separates `b` best, or that `b` has passed least.
FaceGap WidestGap(const Convex& a, const Convex& b, const Transform& bToA);

/// The part of an outline that is nearest to a point, in the outline's frame and radius aside.
struct NearestFeature {
  /// The vertex, or a point of the face.
  Vector2 anchor;
  /// Towards the point.
  Vector2 normal;
  /// Negative inside.
  Fixed distance;
  /// `none` for a face.
  int vertex = none;
};

NearestFeature FindNearest(const Convex& convex, Vector2 point);

struct Separation {
  /// In the world, from the first towards the second.
  Vector2 axis;
  /// Between the surfaces along the axis: negative if they overlap, and never more than the true
  /// distance.
  Fixed distance;
};

/// If just one of the two is a point, it must be `b`.
Separation Separate(const Convex& a, const Transform& placeA, const Convex& b,
                    const Transform& placeB);

}  // namespace tamrik::physics2d
