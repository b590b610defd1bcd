/*
 * Converts rotations between quaternions and axis-angle, Euler-angle, matrix and rotation-vector
 * form. Whatever is built from angles goes through `FromAxisAngle`, while Euler angles are read
 * off the matrix of `FromRotation`. As `q` and `-q` are the same rotation, `ToQuaternion` and
 * `ToRotationVector` settle the sign by `w`.
 */
#include "platform/fixed/quaternion.h"

#include "platform/fixed/matrix3.h"
#include "platform/fixed/trigonometry.h"

namespace tamrik::fixed {

Quaternion Quaternion::FromAxisAngle(const Vector3& axis, Fixed angle) {
  const Vector3 part = axis * Sin(angle / 2);
  return {part.x, part.y, part.z, Cos(angle / 2)};
}

Quaternion Quaternion::FromEulerAngles(const Vector3& degrees) {
  return FromAxisAngle({0, 1, 0}, ToRadians(degrees.y)) *
         FromAxisAngle({1, 0, 0}, ToRadians(degrees.x)) *
         FromAxisAngle({0, 0, 1}, ToRadians(degrees.z));
}

Quaternion Normalized(const Quaternion& q) {
  const Fixed length =
      (Product(q.x, q.x) + Product(q.y, q.y) + Product(q.z, q.z) + Product(q.w, q.w)).SquareRoot();
  if (length == 0) return {};
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion ToQuaternion(const Matrix3& m) {
  // Each candidate is the quaternion times one of its own components; take a large one.
  const Fixed wx = m.z.y - m.y.z, wy = m.x.z - m.z.x, wz = m.y.x - m.x.y;
  const Fixed xy = m.x.y + m.y.x, xz = m.x.z + m.z.x, yz = m.y.z + m.z.y;
  Quaternion q;
  // For a rotation, the diagonal picks a component whose square is at least 1/4, so the
  // candidate's length, four times that component, is at least 2 and divides well. A half turn
  // about x has the diagonal 1, -1, -1 and takes {4, 0, 0, 0}, normalized to {1, 0, 0, 0}.
  if (m.z.z < 0) {
    q = m.x.x > m.y.y ? Quaternion{1 + m.x.x - m.y.y - m.z.z, xy, xz, wx}
                      : Quaternion{xy, 1 - m.x.x + m.y.y - m.z.z, yz, wy};
  } else {
    q = m.x.x < -m.y.y ? Quaternion{xz, yz, 1 - m.x.x - m.y.y + m.z.z, wz}
                       : Quaternion{wx, wy, wz, 1 + m.x.x + m.y.y + m.z.z};
  }
  return Normalized(q.w < 0 ? Quaternion{-q.x, -q.y, -q.z, -q.w} : q);
}

Vector3 ToRotationVector(const Quaternion& rotation) {
  // A turn of 240 degrees about z has `w` = -0.5; negated, it is 120 degrees about -z.
  const Vector3 part = rotation.w < 0 ? -rotation.VectorPart() : rotation.VectorPart();
  const Fixed halfSine = Length(part);
  if (halfSine == 0) return {};
  return part * (2 * Atan2(halfSine, Abs(rotation.w)) / halfSine);
}

Quaternion FromRotationVector(const Vector3& turn) {
  const Fixed angle = Length(turn);
  return angle == 0 ? Quaternion() : Quaternion::FromAxisAngle(turn / angle, angle);
}

Vector3 ToEulerAngles(const Quaternion& rotation) {
  const Matrix3 m = Matrix3::FromRotation(rotation);
  // The cosine of the pitch. As it nears zero, the elements that give yaw and roll below vanish
  // with it.
  const Fixed level = Length(Vector3{m.x.z, 0, m.z.z});
  const Fixed pitch = ToDegrees(Atan2(-m.y.z, level));
  // Straight up or down, yaw and roll turn about one axis; all of it counts as yaw.
  if (level < 0.00001_fx) return {pitch, ToDegrees(Atan2(-m.z.x, m.x.x)), 0};
  return {pitch, ToDegrees(Atan2(m.x.z, m.z.z)), ToDegrees(Atan2(m.y.x, m.y.y))};
}

}  // namespace tamrik::fixed
