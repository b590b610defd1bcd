#pragma once

#include <glm/mat2x2.hpp>

#include "platform/base/math.h"

namespace tamrik::skeleton {

using Matrix2 = glm::mat2;

/// Maps one plane into another. The columns of `axes` are where x and y point.
struct Affine {
  Matrix2 axes{1};
  Vector2 origin{};

  Vector2 operator()(Vector2 point) const { return axes * point + origin; }
};

/// A bone's place in its parent. Angles are degrees, counter-clockwise; a shear turns one axis.
struct BonePose {
  Vector2 position{};
  float rotation = 0;
  Vector2 scale{1};
  Vector2 shear{};

  /// A pose with no x shear and no negative scale: a mirror image shows as a y shear of 180.
  static BonePose From(const Affine& affine);

  Matrix2 Axes() const;
  Affine ToAffine() const { return {Axes(), position}; }
};

/// Of length 1.
Vector2 Direction(float degrees);
float AngleOf(Vector2 direction);

/// The same turn the short way round, from -180 to 180.
float ShortestTurn(float degrees);

bool Mirrors(const Matrix2& axes);

/// Zero for axes that flatten the plane.
Matrix2 Inverse(const Matrix2& axes);

}  // namespace tamrik::skeleton
