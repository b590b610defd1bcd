#pragma once

#include "platform/physics3d/constraints/motors.h"
#include "runtime/simulation/light/updateable.h"

namespace tamrik {

/// Holds a body at a point and pulls that point toward a goal, for dragging it with a finger. Its
/// strength grows with the body's mass, so that light and heavy bodies follow alike.
class MotorizedGrabSpring final : public Updateable {
 public:
  using Body = physics3d::Body;

  MotorizedGrabSpring();

  /// Pulls the point.
  const std::shared_ptr<physics3d::LinearMotor> linearMotor;
  /// Damps the spin.
  const std::shared_ptr<physics3d::AngularMotor> angularMotor;

  /// Grabs `entity` at a point in the world, which is also the first goal.
  void Setup(const std::shared_ptr<Body>& entity, const fixed::Vector3& grabLocation);
  void Release() { SetEntity(nullptr); }

  const std::shared_ptr<Body>& Entity() const { return linearMotor->entity; }
  bool IsGrabbing() const { return Entity() != nullptr; }

  const fixed::Vector3& GoalPosition() const { return linearMotor->goal; }
  void SetGoalPosition(const fixed::Vector3& goal) { linearMotor->goal = goal; }

  /// The grabbed point: in the body's own frame, and in the world as of the last step.
  const fixed::Vector3& LocalOffset() const { return linearMotor->localPoint; }
  const fixed::Vector3& GrabbedPosition() const { return _grabbedPosition; }

  void OnAdditionToSpace(physics3d::World& newSpace) override;
  void OnRemovalFromSpace(physics3d::World& oldSpace) override;
  void UpdateAtEndOfFrame() override;

 private:
  void SetEntity(const std::shared_ptr<Body>& entity);

  fixed::Vector3 _grabbedPosition;
};

}  // namespace tamrik
