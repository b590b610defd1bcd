#pragma once

#include "platform/fixed/fixed.h"

namespace tamrik::fixed {

struct Vector2 {
  Fixed x, y;

  constexpr bool operator==(const Vector2&) const = default;

  constexpr Vector2 operator-() const { return {-x, -y}; }
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 v, Fixed s) { return {v.x * s, v.y * s}; }
  friend constexpr Vector2 operator*(Fixed s, Vector2 v) { return v * s; }
  friend constexpr Vector2 operator/(Vector2 v, Fixed s) { return {v.x / s, v.y / s}; }

  constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
  constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
  constexpr Vector2& operator*=(Fixed factor) { return *this = *this * factor; }
};

constexpr Fixed Dot(Vector2 a, Vector2 b) {
  return (Product(a.x, b.x) + Product(a.y, b.y)).Rounded();
}

/// The z of the cross product: positive when `b` lies anticlockwise of `a`.
constexpr Fixed Cross(Vector2 a, Vector2 b) {
  return (Product(a.x, b.y) - Product(a.y, b.x)).Rounded();
}

/// Turned a quarter anticlockwise.
constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

/// Wraps from a length of 46,341 on; `Length` does not.
constexpr Fixed LengthSquared(Vector2 v) { return Dot(v, v); }
inline Fixed Length(Vector2 v) { return (Product(v.x, v.x) + Product(v.y, v.y)).SquareRoot(); }

/// Of length 1; zero stays zero.
inline Vector2 Normalized(Vector2 v) {
  const Fixed length = Length(v);
  return length == 0 ? v : v / length;
}

constexpr Vector2 Abs(Vector2 v) { return {Abs(v.x), Abs(v.y)}; }
constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Min(a.x, b.x), Min(a.y, b.y)}; }
constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Max(a.x, b.x), Max(a.y, b.y)}; }

}  // namespace tamrik::fixed
