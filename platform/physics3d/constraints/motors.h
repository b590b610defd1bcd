#pragma once

#include <memory>

#include "platform/physics3d/bodies/body.h"
#include "platform/physics3d/constraints/equation.h"

namespace tamrik::physics3d {

enum class MotorMode { VelocityMotor, Servomechanism };

/// Drives one body toward a velocity or, as a servo, toward a place, and keeps it awake meanwhile.
///
/// A motor is a control, like a force: it carries nothing from step to step, and clones leave it
/// alone.
class Motor : public WorldObject {
 public:
  /// It acts while it is active and this is a dynamic body of its own world.
  std::shared_ptr<Body> entity;
  bool isActive = true;

  MotorMode mode = MotorMode::VelocityMotor;

  /// Newtons, or newton metres.
  Fixed maximumForce = Fixed::Largest();

  /// Of the velocity motor. The softness is by how much it falls short for each newton.
  Vector3 goalVelocity;
  Fixed softness = 0.0001_fx;

  /// Of the servo's spring.
  Fixed stiffness = 600000;
  Fixed damping = 90000;

  bool IsDriving() const;

  /// With the world as the first body and `entity`, standing at `pose`, as the second.
  virtual Equation Describe(const Pose& pose, const Timing& timing) const = 0;

 protected:
  /// Completes the equation for the current mode. `toGoal` is what the servo has left to do.
  Equation Driving(Equation equation, const Vector3& toGoal, const Timing& timing) const;
};

/// Moves a point of the body.
class LinearMotor final : public Motor {
 public:
  /// In the body's own frame.
  Vector3 localPoint;
  Vector3 goal;

  Equation Describe(const Pose& pose, const Timing& timing) const override;
};

/// Turns the body.
class AngularMotor final : public Motor {
 public:
  Quaternion goal;

  Equation Describe(const Pose& pose, const Timing& timing) const override;
};

}  // namespace tamrik::physics3d
