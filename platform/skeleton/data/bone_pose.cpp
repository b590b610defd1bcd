/*
 * Converts between bone poses in degrees and affine maps, with the angle and matrix helpers that
 * go with them.
 */
#include "platform/skeleton/data/bone_pose.h"

#include <cmath>

#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace tamrik::skeleton {

// Rotation comes from the x axis alone, and what keeps y from a right angle to it becomes shear.
// For x at 0 and y at -90 that is -90 - 0 - 90 = -180, a mirror image.
BonePose BonePose::From(const Affine& affine) {
  const float rotation = AngleOf(affine.axes[0]);
  return {.position = affine.origin,
          .rotation = rotation,
          .scale = {glm::length(affine.axes[0]), glm::length(affine.axes[1])},
          .shear = {0, ShortestTurn(AngleOf(affine.axes[1]) - rotation - 90)}};
}

Matrix2 BonePose::Axes() const {
  const Vector2 x = Direction(rotation + shear.x);
  // This is the y axis a quarter turn early. With equal shears it is the same as x, which saves a
  // second sine and cosine.
  const Vector2 beforeY = shear.x == shear.y ? x : Direction(rotation + shear.y);
  return {x * scale.x, Vector2(-beforeY.y, beforeY.x) * scale.y};
}

Vector2 Direction(float degrees) {
  const float radians = glm::radians(degrees);
  return {std::cos(radians), std::sin(radians)};
}

float AngleOf(Vector2 direction) { return glm::degrees(std::atan2(direction.y, direction.x)); }

float ShortestTurn(float degrees) { return std::remainder(degrees, 360.0f); }

bool Mirrors(const Matrix2& axes) { return glm::determinant(axes) < 0; }

Matrix2 Inverse(const Matrix2& axes) {
  // A bone scaled to 0 along one axis has a determinant of 0 and no inverse, so it gets the zero
  // matrix.
  return std::abs(glm::determinant(axes)) > 1e-12f ? glm::inverse(axes) : Matrix2(0);
}

}  // namespace tamrik::skeleton
