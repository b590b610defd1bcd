#include "platform/physics3d/constraints/motors.h"

namespace tamrik::physics3d {

bool Motor::IsDriving() const {
  return isActive && entity && entity->Space() == Space() && entity->State().IsSimulated();
}

Equation Motor::Driving(Equation equation, const Vector3& toGoal, const Timing& timing) const {
  equation.maximumForce = Max(maximumForce, 0);
  if (mode == MotorMode::VelocityMotor) {
    equation.goalRate = goalVelocity;
    equation.softness = softness;
    return equation;
  }

  // The spring, integrated implicitly. Only quotients of its constants go on, so that the very
  // large ones of a heavy body overflow nothing.
  const Fixed resistance = damping + stiffness * timing.slice;
  if (resistance <= 0) return {};
  equation.goalRate = toGoal * (stiffness / resistance);
  equation.softness = 1 / resistance;
  return equation;
}

Equation LinearMotor::Describe(const Pose& pose, const Timing& timing) const {
  const Vector3 arm = pose.orientation * localPoint;
  return Driving(Equation::BetweenPoints(Matrix3::Identity(), {}, arm), goal - pose.position - arm,
                 timing);
}

Equation AngularMotor::Describe(const Pose& pose, const Timing& timing) const {
  const Quaternion toGoal = Normalized(goal) * Conjugate(ToQuaternion(pose.orientation));
  return Driving(Equation::BetweenSpins(), ToRotationVector(toGoal), timing);
}

}  // namespace tamrik::physics3d
