/*
 * Drags a body with two motors that share it: a linear servo pulls the grabbed point while an
 * angular motor acts on the spin. `Setup` scales them to the mass, and then `SetEntity` hands both
 * the body and switches them on, or off when it is null.
 */
#include "runtime/simulation/light/motorized_grab_spring.h"

#include "platform/physics3d/world.h"

namespace tamrik {

using namespace fixed::literals;

MotorizedGrabSpring::MotorizedGrabSpring()
    : linearMotor(std::make_shared<physics3d::LinearMotor>()),
      angularMotor(std::make_shared<physics3d::AngularMotor>()) {
  linearMotor->isActive = angularMotor->isActive = false;
  linearMotor->mode = physics3d::MotorMode::Servomechanism;
}

void MotorizedGrabSpring::Setup(const std::shared_ptr<Body>& entity,
                                const fixed::Vector3& grabLocation) {
  // Must not be 0, since the softness divides by it. A mass of 2 gives a stiffness of 120000 and a
  // softness of 0.05.
  const fixed::Fixed mass = entity->Mass();
  linearMotor->stiffness = 60000 * mass;
  linearMotor->damping = 9000 * mass;
  linearMotor->maximumForce = 1000 * mass;
  angularMotor->softness = 0.1_fx / mass;

  SetEntity(entity);
  linearMotor->localPoint = Conjugate(entity->Orientation()) * (grabLocation - entity->Position());
  angularMotor->goal = entity->Orientation();
  SetGoalPosition(grabLocation);
}

void MotorizedGrabSpring::SetEntity(const std::shared_ptr<Body>& entity) {
  if (entity == Entity()) return;
  linearMotor->entity = angularMotor->entity = entity;
  linearMotor->isActive = angularMotor->isActive = IsUpdating = IsGrabbing();
}

void MotorizedGrabSpring::OnAdditionToSpace(physics3d::World& newSpace) {
  newSpace.Add(linearMotor);
  newSpace.Add(angularMotor);
}

void MotorizedGrabSpring::OnRemovalFromSpace(physics3d::World& oldSpace) {
  oldSpace.Remove(*linearMotor);
  oldSpace.Remove(*angularMotor);
}

void MotorizedGrabSpring::UpdateAtEndOfFrame() {
  // After a release the last position stays readable.
  if (IsGrabbing()) _grabbedPosition = Entity()->State().pose.ToWorld(LocalOffset());
}

}  // namespace tamrik
