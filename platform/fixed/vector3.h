#pragma once

#include "platform/fixed/fixed.h"

namespace tamrik::fixed {

struct Vector3 {
  Fixed x, y, z;

  constexpr bool operator==(const Vector3&) const = default;

  /// By axis: 0 is x, 1 is y, 2 is z.
  constexpr Fixed& operator[](int axis);
  constexpr Fixed operator[](int axis) const;

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr Vector3 operator*(Fixed s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(Fixed s) const { return {x / s, y / s, z / s}; }
  friend constexpr Vector3 operator*(Fixed s, const Vector3& v) { return v * s; }

  constexpr Vector3& operator+=(const Vector3& other) { return *this = *this + other; }
  constexpr Vector3& operator-=(const Vector3& other) { return *this = *this - other; }
  constexpr Vector3& operator*=(Fixed factor) { return *this = *this * factor; }
};

namespace detail {

// A table of members rather than a chain of comparisons: one load where the axis is known only at
// run time.
inline constexpr Fixed Vector3::*vector3Axes[] = {&Vector3::x, &Vector3::y, &Vector3::z};

}  // namespace detail

constexpr Fixed& Vector3::operator[](int axis) { return this->*detail::vector3Axes[axis]; }
constexpr Fixed Vector3::operator[](int axis) const { return this->*detail::vector3Axes[axis]; }

constexpr Fixed Dot(const Vector3& a, const Vector3& b) {
  return (Product(a.x, b.x) + Product(a.y, b.y) + Product(a.z, b.z)).Rounded();
}

constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {(Product(a.y, b.z) - Product(a.z, b.y)).Rounded(),
          (Product(a.z, b.x) - Product(a.x, b.z)).Rounded(),
          (Product(a.x, b.y) - Product(a.y, b.x)).Rounded()};
}

/// Component by component.
constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

/// Wraps from a length of 46,341 on; `Length` does not.
constexpr Fixed LengthSquared(const Vector3& v) { return Dot(v, v); }
inline Fixed Length(const Vector3& v) {
  return (Product(v.x, v.x) + Product(v.y, v.y) + Product(v.z, v.z)).SquareRoot();
}

/// Of length 1; zero stays zero.
inline Vector3 Normalized(const Vector3& v) {
  const Fixed length = Length(v);
  return length == 0 ? v : v / length;
}

constexpr Vector3 Abs(const Vector3& v) { return {Abs(v.x), Abs(v.y), Abs(v.z)}; }
constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
  return {Min(a.x, b.x), Min(a.y, b.y), Min(a.z, b.z)};
}
constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
  return {Max(a.x, b.x), Max(a.y, b.y), Max(a.z, b.z)};
}

/// Some direction at right angles to `direction`; both are of length 1.
inline Vector3 Perpendicular(const Vector3& direction) {
  const auto& [x, y, z] = direction;
  return Normalized(Abs(x) > 0.57_fx ? Vector3{y, -x, 0} : Vector3{0, z, -y});
}

}  // namespace tamrik::fixed
