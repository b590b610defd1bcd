#pragma once

#include "platform/fixed/vector2.h"

namespace tamrik::fixed {

/// Stored as rows, each named after the component that it yields. The default is all zero.
struct Matrix2 {
  Vector2 x, y;

  constexpr bool operator==(const Matrix2&) const = default;
  constexpr Vector2 operator*(Vector2 v) const { return {Dot(x, v), Dot(y, v)}; }
};

constexpr Fixed Determinant(const Matrix2& m) { return Cross(m.x, m.y); }

/// All zero if there is none. Very small and very large elements lose no precision.
Matrix2 Inverse(const Matrix2& m);

}  // namespace tamrik::fixed
