#pragma once

#include "platform/fixed/matrix3.h"

namespace tamrik::physics3d {

using fixed::Fixed;
using fixed::Matrix3;
using fixed::Product;
using fixed::Quaternion;
using fixed::Vector3;
using namespace fixed::literals;

/// Where something stands and how it is turned.
struct Pose {
  Vector3 position;
  Matrix3 orientation = Matrix3::Identity();

  /// Turned by the identity, which every product by it gives back exactly: moving to and from such
  /// a pose needs only adding and subtracting, to the same bits.
  bool IsUnturned() const { return orientation == Matrix3::Identity(); }

  Vector3 ToWorld(const Vector3& local) const { return position + orientation * local; }
  Vector3 ToLocal(const Vector3& point) const {
    return orientation.TransposedTimes(point - position);
  }

  /// `turn` is an axis times an angle, in world space.
  Pose Moved(const Vector3& shift, const Vector3& turn) const {
    if (turn == Vector3()) return {position + shift, orientation};
    // Going through a quaternion of length 1 keeps rounding errors from skewing the matrix.
    return {position + shift,
            Matrix3::FromRotation(FromRotationVector(turn) * ToQuaternion(orientation))};
  }
};

}  // namespace tamrik::physics3d
