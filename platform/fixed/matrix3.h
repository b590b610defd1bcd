#pragma once

#include "platform/fixed/quaternion.h"
#include "platform/fixed/vector3.h"

namespace tamrik::fixed {

/// Stored as rows, each named after the component that it yields. The default is all zero.
struct Matrix3 {
  Vector3 x, y, z;

  static constexpr Matrix3 Diagonal(const Vector3& d) {
    return {{d.x, 0, 0}, {0, d.y, 0}, {0, 0, d.z}};
  }
  static constexpr Matrix3 Identity() { return Diagonal({1, 1, 1}); }

  static constexpr Matrix3 FromRotation(const Quaternion& q) {
    const Vector3 twice = q.VectorPart() + q.VectorPart();
    const Fixed xx = q.x * twice.x, yy = q.y * twice.y, zz = q.z * twice.z;
    const Fixed xy = q.x * twice.y, xz = q.x * twice.z, yz = q.y * twice.z;
    const Fixed wx = q.w * twice.x, wy = q.w * twice.y, wz = q.w * twice.z;
    return {{1 - yy - zz, xy - wz, xz + wy},
            {xy + wz, 1 - xx - zz, yz - wx},
            {xz - wy, yz + wx, 1 - xx - yy}};
  }

  constexpr bool operator==(const Matrix3&) const = default;

  constexpr const Vector3& Row(int row) const;

  /// Of a rotation: where that axis ends up.
  constexpr Vector3 Column(int column) const { return {x[column], y[column], z[column]}; }

  constexpr Matrix3 operator+(const Matrix3& m) const { return {x + m.x, y + m.y, z + m.z}; }
  constexpr Matrix3 operator-(const Matrix3& m) const { return {x - m.x, y - m.y, z - m.z}; }
  constexpr Matrix3 operator*(Fixed s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator*(const Vector3& v) const { return {Dot(x, v), Dot(y, v), Dot(z, v)}; }

  /// `Transposed(*this) * v`. Of a rotation: the vector, rotated back.
  constexpr Vector3 TransposedTimes(const Vector3& v) const {
    return {Dot(Column(0), v), Dot(Column(1), v), Dot(Column(2), v)};
  }

  /// First `m`, then this.
  constexpr Matrix3 operator*(const Matrix3& m) const {
    return {m.TransposedTimes(x), m.TransposedTimes(y), m.TransposedTimes(z)};
  }
};

namespace detail {

inline constexpr Vector3 Matrix3::*matrix3Rows[] = {&Matrix3::x, &Matrix3::y, &Matrix3::z};

}  // namespace detail

constexpr const Vector3& Matrix3::Row(int row) const { return this->*detail::matrix3Rows[row]; }

constexpr Matrix3 Transposed(const Matrix3& m) { return {m.Column(0), m.Column(1), m.Column(2)}; }
constexpr Matrix3 Abs(const Matrix3& m) { return {Abs(m.x), Abs(m.y), Abs(m.z)}; }
constexpr Fixed Determinant(const Matrix3& m) { return Dot(m.x, Cross(m.y, m.z)); }

/// The inverse of `FromRotation`, with `w` never negative.
Quaternion ToQuaternion(const Matrix3& rotation);

/// All zero if there is none. Very small and very large elements lose no precision.
Matrix3 Inverse(const Matrix3& m);

}  // namespace tamrik::fixed
