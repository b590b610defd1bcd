#pragma once

#include <variant>

#include "platform/physics2d/joints/drive_joints.h"
#include "platform/physics2d/joints/gear_joint.h"
#include "platform/physics2d/joints/guide_joints.h"
#include "platform/physics2d/joints/length_joints.h"
#include "platform/physics2d/kind_number.h"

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

// Stored snapshots hold these numbers: a new kind goes at the end.
static_assert(kindNumber<AngleJoint, Joint::Kind> == 0);
static_assert(kindNumber<FixedAngleJoint, Joint::Kind> == 1);
static_assert(kindNumber<DistanceJoint, Joint::Kind> == 2);
static_assert(kindNumber<FixedMouseJoint, Joint::Kind> == 3);
static_assert(kindNumber<FrictionJoint, Joint::Kind> == 4);
static_assert(kindNumber<GearJoint, Joint::Kind> == 5);
static_assert(kindNumber<MotorJoint, Joint::Kind> == 6);
static_assert(kindNumber<PrismaticJoint, Joint::Kind> == 7);
static_assert(kindNumber<PulleyJoint, Joint::Kind> == 8);
static_assert(kindNumber<RevoluteJoint, Joint::Kind> == 9);
static_assert(kindNumber<RopeJoint, Joint::Kind> == 10);
static_assert(kindNumber<SliderJoint, Joint::Kind> == 11);
static_assert(kindNumber<WeldJoint, Joint::Kind> == 12);
static_assert(kindNumber<WheelJoint, Joint::Kind> == 13);

}  // namespace tamrik::physics2d
