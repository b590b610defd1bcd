#include "platform/physics3d/constraints/constraint_kinds.h"

#include "platform/base/error.h"

namespace tamrik::physics3d {
namespace {

/// Sets the equation to work `error` off as the link says.
Equation Correcting(Equation equation, const Vector3& error, const Link& link, const Timing& timing,
                    Aim aim) {
  equation.softness = link.softness;
  if (aim == Aim::Hold) return equation;
  // An error e (m or rad) is worked off at the rate -b e / T for a step of T seconds, b being the
  // bias factor: all of it within a step for b = 1. The rate is at most e / (4 t) for a slice of
  // t seconds, a quarter of the error a slice, since undoing more in one slice would overshoot
  // while the other rows move the bodies too.
  const Fixed fastest = timing.slicesPerSecond / 4;
  equation.goalRate = error * -Clamp(link.biasFactor * timing.stepsPerSecond, 0, fastest);
  return equation;
}

}  // namespace

Hierarchy Hierarchy::Between(const Pose& parent, const Pose& child) {
  return {parent.ToLocal(child.position)};
}

FixedAngle FixedAngle::Between(const Pose& pose1, const Pose& pose2) {
  return {{}, pose1.orientation, pose2.orientation};
}

Equation FixedAngle::Describe(const Pose& pose1, const Pose& pose2, const Timing& timing,
                              Aim aim) const {
  const Matrix3 wanted = pose1.orientation * Transposed(initialOrientation1) * initialOrientation2;
  const Vector3 error = ToRotationVector(ToQuaternion(pose2.orientation * Transposed(wanted)));
  return Correcting(Equation::BetweenSpins(), error, *this, timing, aim);
}

PointOnLine PointOnLine::Between(const Pose& pose1, const Pose& pose2, const Vector3& point,
                                 const Vector3& direction) {
  if (direction == Vector3()) throw Error("a line needs a direction");
  return {{},
          pose1.orientation.TransposedTimes(Normalized(direction)),
          pose1.ToLocal(point),
          pose2.ToLocal(point)};
}

Equation PointOnLine::Describe(const Pose& pose1, const Pose& pose2, const Timing& timing,
                               Aim aim) const {
  const Vector3 side = Perpendicular(lineNormal);
  const Matrix3 across{pose1.orientation * side, pose1.orientation * Cross(lineNormal, side), {}};
  const Vector3 point = pose2.ToWorld(localAnchor2);
  return Correcting(Equation::BetweenPoints(across, point - pose1.position, point - pose2.position),
                    across * (point - pose1.ToWorld(localAnchor1)), *this, timing, aim);
}

PointOnPoint PointOnPoint::Between(const Pose& pose1, const Pose& pose2, const Vector3& anchor) {
  return {{}, pose1.ToLocal(anchor), pose2.ToLocal(anchor)};
}

Equation PointOnPoint::Describe(const Pose& pose1, const Pose& pose2, const Timing& timing,
                                Aim aim) const {
  const Vector3 arm1 = pose1.orientation * localAnchor1, arm2 = pose2.orientation * localAnchor2;
  return Correcting(Equation::BetweenPoints(Matrix3::Identity(), arm1, arm2),
                    pose2.position + arm2 - pose1.position - arm1, *this, timing, aim);
}

PointPointDistance PointPointDistance::Between(const Pose& pose1, const Pose& pose2,
                                               const Vector3& anchor1, const Vector3& anchor2) {
  return {{}, pose1.ToLocal(anchor1), pose2.ToLocal(anchor2), Length(anchor2 - anchor1)};
}

Equation PointPointDistance::Describe(const Pose& pose1, const Pose& pose2, const Timing& timing,
                                      Aim aim) const {
  const Vector3 arm1 = pose1.orientation * localAnchor1, arm2 = pose2.orientation * localAnchor2;
  const Vector3 span = pose2.position + arm2 - pose1.position - arm1;
  const Fixed stretch = Length(span) - distance;
  Equation equation = Correcting(Equation::BetweenPoints({Normalized(span), {}, {}}, arm1, arm2),
                                 {stretch, 0, 0}, *this, timing, aim);
  if (behavior == DistanceBehavior::LimitDistance) return equation;

  equation.forceSign = behavior == DistanceBehavior::LimitMaximumDistance ? -1 : 1;
  // While there is slack, the bodies may use all of it up in one slice.
  if (Sign(stretch) == equation.forceSign) equation.goalRate.x = -stretch * timing.slicesPerSecond;
  return equation;
}

Spring Spring::Between(const Pose& pose1, const Pose& pose2) {
  return {{.biasFactor = 0.2_fx, .softness = 0.1_fx, .accumulatedImpulse = {}},
          0,
          Length(pose2.position - pose1.position)};
}

Equation Spring::Describe(const Pose& pose1, const Pose& pose2, const Timing& timing,
                          Aim aim) const {
  return PointPointDistance{*this, {}, {}, distance, behavior}.Describe(pose1, pose2, timing, aim);
}

}  // namespace tamrik::physics3d
