#pragma once

#include "platform/physics2d/joints/joint_rows.h"

// The joints that leave a body just one or two ways to move, or none.
namespace tamrik::physics2d {

/// Bounds on the motion that a joint leaves free.
struct JointLimit {
  void Constrain(JointRows& rows, const Measure& measure);

  bool isEnabled = false;
  Fixed lower, upper;
  LimitState state = LimitState::Inactive;
  Fixed impulse{};
};

/// Drives the motion that a joint leaves free. `maxForce` is a torque where that motion is a turn.
struct JointMotor {
  void Constrain(JointRows& rows, const Measure& measure);

  bool isEnabled = false;
  Fixed speed;
  Fixed maxForce;
  Fixed impulse{};
};

/// A hinge.
struct RevoluteJoint {
  static RevoluteJoint Between(const Body& a, const Body& b, Vector2 point);
  void Constrain(JointRows& rows);

  Vector2 anchorA, anchorB;
  Fixed referenceAngle;
  JointLimit limit{};
  JointMotor motor{};
  Vector2 impulse{};
};

/// B slides along an axis of A and does not turn.
struct PrismaticJoint {
  static PrismaticJoint Between(const Body& a, const Body& b, Vector2 point, Vector2 direction);
  void Constrain(JointRows& rows);

  Vector2 anchorA, anchorB;
  Vector2 axis;
  Fixed referenceAngle;
  JointLimit limit{};
  JointMotor motor{};
  Fixed impulse{}, angularImpulse{};
};

/// B turns freely and rides on a spring along an axis of A; without a frequency it slides freely.
struct WheelJoint {
  static WheelJoint Between(const Body& a, const Body& b, Vector2 point, Vector2 direction);
  void Constrain(JointRows& rows);

  Vector2 anchorA, anchorB;
  Vector2 axis;
  Fixed frequency = 2, dampingRatio = 0.7_fx;
  JointMotor motor{};
  Fixed impulse{}, springImpulse{};
};

/// Holds two bodies as one. With a frequency it bends like a spring.
struct WeldJoint {
  static WeldJoint Between(const Body& a, const Body& b, Vector2 point);
  void Constrain(JointRows& rows);

  Vector2 anchorA, anchorB;
  Fixed referenceAngle;
  Fixed frequency{}, dampingRatio{};
  Vector2 impulse{};
  Fixed angularImpulse{};
};

}  // namespace tamrik::physics2d
