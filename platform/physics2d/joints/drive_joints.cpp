/*
 * Turns each joint's settings into rows for the solver, most of them through `Steer`, which asks
 * for a speed that shrinks an error within a force bound. The `Between` and `At` makers record the
 * present pose, so a new joint starts without an error.
 */
#include "platform/physics2d/joints/drive_joints.h"

namespace tamrik::physics2d {
namespace {

/// Takes `share` of `error` away in this step; with a share of 0 it only stops the motion.
void Steer(JointRows& rows, const Measure& error, Fixed share, Fixed maxForce, Fixed* impulse,
           Fixed softness = 0) {
  // An error of 0.5 with a share of 0.2 and a step of 0.02 seconds asks for a speed of -5, which
  // takes away 0.1 in that step.
  rows.Drive(error, -error.value * share / rows.Seconds(), maxForce, impulse, softness);
}

void SteerAnchors(JointRows& rows, Vector2 anchorA, Vector2 anchorB, Fixed share, Fixed maxForce,
                  Vector2& impulse) {
  Steer(rows, rows.Offset(anchorA, anchorB, {1, 0}), share, Fixed::Largest(), &impulse.x);
  Steer(rows, rows.Offset(anchorA, anchorB, {0, 1}), share, Fixed::Largest(), &impulse.y);
  // The two rows go in without a limit of their own and are bounded together here, so no other row
  // may come between.
  rows.BoundLastTwo(maxForce);
}

}  // namespace

AngleJoint AngleJoint::Between(const Body& a, const Body& b) {
  return {b.sweep.angle - a.sweep.angle};
}

void AngleJoint::Constrain(JointRows& rows) {
  // Keeps the division below within range: in a step of 0.02 seconds, an impulse from 2% of the
  // largest number up counts as unbounded. The `Min` keeps the product itself from overflowing in
  // steps longer than a second.
  const bool isBounded = maxImpulse < Fixed::Largest() * Min(rows.Seconds(), 1);
  const Fixed maxTorque = isBounded ? maxImpulse / rows.Seconds() : Fixed::Largest();
  Steer(rows, rows.Angle() - targetAngle, biasFactor, maxTorque, nullptr, softness);
}

FixedMouseJoint FixedMouseJoint::At(const Body& body, Vector2 point) {
  constexpr Fixed maxAcceleration = 1000;
  // The force bound grows with the body's mass, so heavy and light bodies can be dragged alike.
  return {body.transform.ToLocal(point), point, body.OwnInertia().mass * maxAcceleration};
}

void FixedMouseJoint::Constrain(JointRows& rows) {
  if (frequency <= 0) return;
  rows.Spring(rows.Offset(target, anchorB, {1, 0}), frequency, dampingRatio, impulse.x);
  rows.Spring(rows.Offset(target, anchorB, {0, 1}), frequency, dampingRatio, impulse.y);
  rows.BoundLastTwo(maxForce);
}

FrictionJoint FrictionJoint::Between(const Body& a, const Body& b, Vector2 point, Fixed maxForce,
                                     Fixed maxTorque) {
  return {a.transform.ToLocal(point), b.transform.ToLocal(point), maxForce, maxTorque};
}

void FrictionJoint::Constrain(JointRows& rows) {
  Steer(rows, rows.Angle(), 0, maxTorque, &angularImpulse);
  SteerAnchors(rows, anchorA, anchorB, 0, maxForce, impulse);
}

MotorJoint MotorJoint::Between(const Body& a, const Body& b, Fixed maxForce, Fixed maxTorque) {
  return {a.transform.ToLocal(b.transform.position), b.sweep.angle - a.sweep.angle, maxForce,
          maxTorque};
}

void MotorJoint::Constrain(JointRows& rows) {
  Steer(rows, rows.Angle() - angularOffset, correctionFactor, maxTorque, &angularImpulse);
  // B's own origin is steered to the offset, which is a point in A's frame.
  SteerAnchors(rows, linearOffset, {}, correctionFactor, maxForce, impulse);
}

}  // namespace tamrik::physics2d
