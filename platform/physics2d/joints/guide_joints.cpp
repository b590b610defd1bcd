/*
 * Builds the rows that take away a joint's forbidden motions, then hands the free motion to its
 * limit, motor or spring. Makers take a point and a direction in the world and store them in the
 * bodies' frames. The impulses stay in the joint from one call to the next.
 */
#include "platform/physics2d/joints/guide_joints.h"

#include "platform/base/error.h"

namespace tamrik::physics2d {
namespace {

// Only the rotation is undone, as a direction has no position: with A a quarter turn round, the
// world's (0, 1) is stored as (1, 0).
Vector2 LocalAxis(const Body& body, Vector2 direction) {
  if (direction == Vector2()) throw Error("a joint's axis cannot be zero");
  return body.transform.rotation.Inverse() * Normalized(direction);
}

}  // namespace

void JointLimit::Constrain(JointRows& rows, const Measure& measure) {
  state = isEnabled ? rows.Limit(measure, lower, upper, impulse) : LimitState::Inactive;
  // Forgotten, so that a limit switched on later does not start from an old impulse.
  if (!isEnabled) impulse = 0;
}

void JointMotor::Constrain(JointRows& rows, const Measure& measure) {
  if (isEnabled) return rows.Drive(measure, speed, maxForce, &impulse);
  impulse = 0;
}

RevoluteJoint RevoluteJoint::Between(const Body& a, const Body& b, Vector2 point) {
  return {a.transform.ToLocal(point), b.transform.ToLocal(point), b.sweep.angle - a.sweep.angle};
}

void RevoluteJoint::Constrain(JointRows& rows) {
  // Counted from the pose at creation: bodies made at 0.5 and 0.7 have a reference of 0.2, so B at
  // 1.0 reads as 0.3 against the limits.
  const Measure angle = rows.Angle() - referenceAngle;
  rows.Pin(anchorA, anchorB, impulse.x, impulse.y);
  limit.Constrain(rows, angle);
  motor.Constrain(rows, angle);
}

PrismaticJoint PrismaticJoint::Between(const Body& a, const Body& b, Vector2 point,
                                       Vector2 direction) {
  return {a.transform.ToLocal(point), b.transform.ToLocal(point), LocalAxis(a, direction),
          b.sweep.angle - a.sweep.angle};
}

void PrismaticJoint::Constrain(JointRows& rows) {
  const Measure translation = rows.Slide(anchorA, anchorB, axis);
  rows.Lock(rows.Angle() - referenceAngle, angularImpulse);
  // Locks the offset across the axis; with the angle locked too, only the slide along it is left.
  rows.Lock(rows.Slide(anchorA, anchorB, Perpendicular(axis)), impulse);
  limit.Constrain(rows, translation);
  motor.Constrain(rows, translation);
}

WheelJoint WheelJoint::Between(const Body& a, const Body& b, Vector2 point, Vector2 direction) {
  return {a.transform.ToLocal(point), b.transform.ToLocal(point), LocalAxis(a, direction)};
}

void WheelJoint::Constrain(JointRows& rows) {
  rows.Lock(rows.Slide(anchorA, anchorB, Perpendicular(axis)), impulse);
  // Without a spring no row acts along the axis, and `springImpulse` stays as it was.
  if (frequency > 0) {
    rows.Spring(rows.Slide(anchorA, anchorB, axis), frequency, dampingRatio, springImpulse);
  }
  motor.Constrain(rows, rows.Angle());
}

WeldJoint WeldJoint::Between(const Body& a, const Body& b, Vector2 point) {
  return {a.transform.ToLocal(point), b.transform.ToLocal(point), b.sweep.angle - a.sweep.angle};
}

void WeldJoint::Constrain(JointRows& rows) {
  rows.Pin(anchorA, anchorB, impulse.x, impulse.y);
  // Only the angle can give way to a spring; the anchors stay pinned whatever the frequency.
  rows.LockOrSpring(rows.Angle() - referenceAngle, frequency, dampingRatio, angularImpulse);
}

}  // namespace tamrik::physics2d
