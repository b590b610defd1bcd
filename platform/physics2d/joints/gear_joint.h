#pragma once

#include "platform/physics2d/joints/joint_key.h"
#include "platform/physics2d/joints/joint_rows.h"

namespace tamrik::physics2d {

/// Couples two revolute or prismatic joints: coordinate A + ratio * coordinate B stays the same.
/// Its bodies A and B are the bodies B of those joints, and it goes when either joint goes.
struct GearJoint {
  /// What the gear knows of one of its joints.
  struct Side {
    JointKey joint;
    bool slides = false;
    /// The id of that joint's body A, or `none` for the world.
    int base = none;
    Vector2 baseAnchor, anchor;
    Vector2 axis;
    Fixed referenceAngle;
  };

  /// The rows' bodies are A, B, and then the two bases.
  Measure Coordinates(const JointRows& rows) const;
  void Constrain(JointRows& rows) { rows.Lock(Coordinates(rows) - constant, impulse); }

  Side a, b;
  Fixed ratio = 1;
  Fixed constant{};
  Fixed impulse{};
};

inline Measure GearJoint::Coordinates(const JointRows& rows) const {
  const auto coordinate = [&](const Side& side, int base, int body) {
    return side.slides ? rows.Slide(side.baseAnchor, side.anchor, side.axis, base, body)
                       : rows.Angle(base, body) - side.referenceAngle;
  };
  return coordinate(a, 2, 0) + coordinate(b, 3, 1) * ratio;
}

}  // namespace tamrik::physics2d
