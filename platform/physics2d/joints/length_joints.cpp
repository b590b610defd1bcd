/*
 * States the rows of the joints that hold or limit the distance between two anchors. The makers
 * put the points into the bodies' frames and take the lengths from the present poses, except for
 * the slider, whose bounds are given. Constrain then measures anew and picks a lock, a spring or a
 * limit.
 */
#include "platform/physics2d/joints/length_joints.h"

#include "platform/base/error.h"

namespace tamrik::physics2d {

DistanceJoint DistanceJoint::Between(const Body& a, const Body& b, Vector2 pointA, Vector2 pointB) {
  return {a.transform.ToLocal(pointA), b.transform.ToLocal(pointB), Length(pointB - pointA)};
}

void DistanceJoint::Constrain(JointRows& rows) {
  rows.LockOrSpring(rows.Distance(anchorA, anchorB) - length, frequency, dampingRatio, impulse);
}

RopeJoint RopeJoint::Between(const Body& a, const Body& b, Vector2 pointA, Vector2 pointB) {
  return {a.transform.ToLocal(pointA), b.transform.ToLocal(pointB), Length(pointB - pointA)};
}

void RopeJoint::Constrain(JointRows& rows) {
  const Measure distance = rows.Distance(anchorA, anchorB);
  length = distance.value;
  // Smallest as the lower bound leaves a slack rope free, so just maxLength counts.
  limitState = rows.Limit(distance, Fixed::Smallest(), maxLength, impulse);
}

SliderJoint SliderJoint::Between(const Body& a, const Body& b, Vector2 pointA, Vector2 pointB,
                                 Fixed minLength, Fixed maxLength) {
  return {a.transform.ToLocal(pointA), b.transform.ToLocal(pointB), minLength, maxLength};
}

void SliderJoint::Constrain(JointRows& rows) {
  const Measure distance = rows.Distance(anchorA, anchorB);
  const Fixed allowed = Clamp(distance.value, minLength, maxLength);
  if (frequency <= 0) {
    rows.Limit(distance, minLength, maxLength, impulse);
  } else if (allowed != distance.value) {
    // Bounds 2 and 5 with a distance of 6 give an allowed 5 and thus an error of 1.
    rows.Spring(distance - allowed, frequency, dampingRatio, impulse);
  } else {
    // Between the bounds no row is stated, and an old impulse must not warm up the next spring.
    impulse = 0;
  }
}

PulleyJoint PulleyJoint::Between(const Body& a, const Body& b, Vector2 pointA, Vector2 pointB,
                                 Vector2 groundA, Vector2 groundB, Fixed ratio) {
  // With a ratio of zero side B would drop out of the sum; with a negative one both sides could
  // lengthen together.
  if (ratio <= 0) throw Error("a pulley needs a positive ratio");
  const Fixed lengthA = Length(pointA - groundA), lengthB = Length(pointB - groundB);
  return {.anchorA = a.transform.ToLocal(pointA),
          .anchorB = b.transform.ToLocal(pointB),
          .groundAnchorA = groundA,
          .groundAnchorB = groundB,
          .lengthA = lengthA,
          .lengthB = lengthB,
          .ratio = ratio,
          .constant = lengthA + ratio * lengthB};
}

void PulleyJoint::Constrain(JointRows& rows) {
  constexpr Fixed shortest = 0.1_fx;
  const Measure sideA = rows.DistanceFrom(groundAnchorA, anchorA, 0);
  const Measure sideB = rows.DistanceFrom(groundAnchorB, anchorB, 1);
  // Lengths 3 and 2 at ratio 2 give a constant of 7: when side A grows to 5, side B must shrink to
  // 1. The lock comes first so that the stops are made orthogonal to it.
  rows.Lock(sideA + sideB * ratio - constant, impulse);
  rows.Limit(sideA, shortest, Fixed::Largest(), stopImpulseA);
  rows.Limit(sideB, shortest, Fixed::Largest(), stopImpulseB);
}

}  // namespace tamrik::physics2d
