#pragma once

#include "platform/fixed/vector3.h"

namespace tamrik::fixed {

/// A rotation, when of length 1. The default is no rotation.
struct Quaternion {
  Fixed x, y, z, w = 1;

  /// `axis` is of length 1 and `angle` in radians.
  static Quaternion FromAxisAngle(const Vector3& axis, Fixed angle);

  /// Degrees, applied about z, then x, then y.
  static Quaternion FromEulerAngles(const Vector3& degrees);

  constexpr bool operator==(const Quaternion&) const = default;

  constexpr Vector3 VectorPart() const { return {x, y, z}; }

  /// First `q`, then this.
  constexpr Quaternion operator*(const Quaternion& q) const {
    return {(Product(w, q.x) + Product(x, q.w) + Product(y, q.z) - Product(z, q.y)).Rounded(),
            (Product(w, q.y) + Product(y, q.w) + Product(z, q.x) - Product(x, q.z)).Rounded(),
            (Product(w, q.z) + Product(z, q.w) + Product(x, q.y) - Product(y, q.x)).Rounded(),
            (Product(w, q.w) - Product(x, q.x) - Product(y, q.y) - Product(z, q.z)).Rounded()};
  }

  /// The vector, rotated.
  constexpr Vector3 operator*(const Vector3& v) const {
    const Vector3 twice = Cross(VectorPart(), v + v);
    return v + twice * w + Cross(VectorPart(), twice);
  }
};

/// The opposite rotation.
constexpr Quaternion Conjugate(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

/// Of length 1; zero gives no rotation.
Quaternion Normalized(const Quaternion& q);

/// The axis times the angle in radians, the short way round.
Vector3 ToRotationVector(const Quaternion& rotation);
Quaternion FromRotationVector(const Vector3& turn);

/// The inverse of `FromEulerAngles`, each angle from -180 to 180.
Vector3 ToEulerAngles(const Quaternion& rotation);

}  // namespace tamrik::fixed
