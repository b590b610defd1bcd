#pragma once

#include <variant>

#include "platform/physics2d/joints/drive_joints.h"
#include "platform/physics2d/joints/gear_joint.h"
#include "platform/physics2d/joints/guide_joints.h"
#include "platform/physics2d/joints/length_joints.h"

namespace tamrik::physics2d {

/// Ties body B to body A or to the world. The makers of the kinds take points and directions in the
/// world and hold the bodies as they are now; anchors and axes are in the frame of their body.
struct Joint {
  /// The order is that of the type numbers in a snapshot.
  using Kind = std::variant<AngleJoint, FixedAngleJoint, DistanceJoint, FixedMouseJoint,
                            FrictionJoint, GearJoint, MotorJoint, PrismaticJoint, PulleyJoint,
                            RevoluteJoint, RopeJoint, SliderJoint, WeldJoint, WheelJoint>;

  void Constrain(JointRows& rows) {
    std::visit([&](auto& joint) { joint.Constrain(rows); }, kind);
  }

  const GearJoint* Gear() const { return std::get_if<GearJoint>(&kind); }

  /// Body ids. A is `none` for the world.
  int bodyA = none;
  int bodyB = none;
  Kind kind{};
  bool collideConnected = false;
  bool isEnabled = true;
  /// A greater force breaks the joint, which switches it off.
  Fixed breakpoint = Fixed::Largest();
  JointKey key{};
};

}  // namespace tamrik::physics2d
