#pragma once

#include "platform/physics3d/bodies/bounding_box.h"

namespace tamrik::physics3d {

enum class ShapeKind { Box, Sphere, Capsule };

/// A box, a sphere or a capsule, centred on its body. Lengths are in metres.
///
/// Spheres and capsules are *round*: all that lies within `radius` of a stretch of the y axis.
struct Shape {
  /// These fail unless the shape has some volume.
  static Shape Box(const Vector3& size);
  static Shape Sphere(Fixed radius);
  static Shape Capsule(Fixed radius, Fixed length);

  /// Of a box: its edges. Zero for a round shape.
  Vector3 size{};

  /// Zero for a box.
  Fixed radius{};

  /// Of a capsule: between the centres of its two caps.
  Fixed length{};

  bool operator==(const Shape&) const = default;

  bool IsRound() const { return radius != 0; }
  ShapeKind Kind() const {
    return !IsRound() ? ShapeKind::Box : length == 0 ? ShapeKind::Sphere : ShapeKind::Capsule;
  }

  /// Whether this is one of the three shapes. `Check` fails if not.
  bool IsValid() const;
  void Check() const;

  /// Half the edges of the shape without its radius.
  Vector3 HalfCore() const { return {size.x / 2, (size.y + length) / 2, size.z / 2}; }

  /// The furthest that a point of the surface moves when the shape turns by one radian, not
  /// counting round parts, which only slide along themselves.
  Fixed TurningReach() const { return Length(HalfCore()); }

  BoundingBox Bounds(const Pose& pose) const {
    const Vector3 reach = Abs(pose.orientation) * HalfCore() + Vector3{radius, radius, radius};
    return BoundingBox::Between(pose.position - reach, pose.position + reach);
  }

  /// The moments of inertia about its own axes, for a mass of 1.
  Vector3 UnitInertia() const;
};

}  // namespace tamrik::physics3d
