#pragma once

#include "platform/physics2d/joints/joint_rows.h"

// The joints that steer a body with a bounded force, and give way to a greater one.
namespace tamrik::physics2d {

/// Keeps the angle of B less that of A at a target.
struct AngleJoint {
  static AngleJoint Between(const Body& a, const Body& b);
  void Constrain(JointRows& rows);

  Fixed targetAngle;
  /// The share of the error that one step takes away.
  Fixed biasFactor = 0.2_fx;
  Fixed softness{};
  Fixed maxImpulse = Fixed::Largest();
};

/// The same for one body and the world.
struct FixedAngleJoint : AngleJoint {};

/// Drags a point of one body to a target in the world, on a spring.
struct FixedMouseJoint {
  static FixedMouseJoint At(const Body& body, Vector2 point);
  void Constrain(JointRows& rows);

  Vector2 anchorB;
  Vector2 target;
  Fixed maxForce;
  Fixed frequency = 5, dampingRatio = 0.7_fx;
  Vector2 impulse{};
};

/// Resists sliding and turning, as the floor does in a game seen from above.
struct FrictionJoint {
  static FrictionJoint Between(const Body& a, const Body& b, Vector2 point, Fixed maxForce,
                               Fixed maxTorque);
  void Constrain(JointRows& rows);

  Vector2 anchorA, anchorB;
  Fixed maxForce, maxTorque;
  Vector2 impulse{};
  Fixed angularImpulse{};
};

/// Steers B to a pose in A's frame.
struct MotorJoint {
  static MotorJoint Between(const Body& a, const Body& b, Fixed maxForce, Fixed maxTorque);
  void Constrain(JointRows& rows);

  Vector2 linearOffset;
  Fixed angularOffset;
  Fixed maxForce, maxTorque;
  /// The share of the error that one step takes away.
  Fixed correctionFactor = 0.3_fx;
  Vector2 impulse{};
  Fixed angularImpulse{};
};

}  // namespace tamrik::physics2d
