/*
 * Changes a rigid body's pose, mass, shape and velocities, waking it through Edit or Wake. Setters
 * for mass and shape also refresh the inverse mass and inertia that turn impulses into changes of
 * velocity.
 */
#include "platform/physics3d/bodies/body.h"

#include <atomic>

#include "platform/base/error.h"
#include "platform/physics3d/settings.h"

namespace tamrik::physics3d {
namespace {

// Atomic, so bodies built on different threads still get different ids.
std::atomic<int64_t> nextInstanceId = 0;

}  // namespace

Body::Body(const Shape& shape, Fixed mass) : _instanceId(nextInstanceId++) {
  SetShape(shape);
  SetMass(mass);
}

void Body::SetOrientation(const Quaternion& orientation) {
  Edit().pose.orientation = Matrix3::FromRotation(Normalized(orientation));
}

MotionState Body::Motion() const {
  return {Position(), Orientation(), _state.linearVelocity, _state.angularVelocity};
}

// The setters for position and orientation have already woken the body, so the velocities are
// written directly.
void Body::SetMotion(const MotionState& motion) {
  SetPosition(motion.position);
  SetOrientation(motion.orientation);
  _state.linearVelocity = motion.linearVelocity;
  _state.angularVelocity = motion.angularVelocity;
}

// The inertia is known about the body's own axes, so the spin is turned into them, scaled there
// and turned back.
Vector3 Body::AngularMomentum() const {
  const Matrix3& axes = _state.pose.orientation;
  const Vector3 ownSpin = axes.TransposedTimes(_state.angularVelocity);
  return axes * Scale(ownSpin, _state.shape.UnitInertia()) * _state.mass;
}

void Body::SetMass(Fixed mass) {
  // Checked before Edit, so a refused mass neither changes nor wakes the body.
  if (mass < 0) throw Error("a body's mass cannot be negative");
  Edit().mass = mass;
  _state.UpdateMassProperties();
}

void Body::SetShape(const Shape& shape) {
  shape.Check();
  Edit().shape = shape;
  _state.UpdateMassProperties();
}

void Body::SetLayer(int layer) {
  _layer = LayerMatrix::Checked(layer);
  _state.Wake();
}

void Body::AddForceAt(const Vector3& force, const Vector3& point) {
  AddForce(force);
  AddTorque(Cross(point - Position(), force));
}

// The response is zero for a body that is not dynamic, which therefore wakes but keeps its
// velocity.
void Body::ApplyImpulse(const Vector3& impulse) {
  Edit().linearVelocity += Scale(_state.LinearResponse(), impulse);
}

void Body::ApplyImpulseAt(const Vector3& impulse, const Vector3& point) {
  ApplyImpulse(impulse);
  ApplyAngularImpulse(Cross(point - Position(), impulse));
}

void Body::ApplyAngularImpulse(const Vector3& impulse) {
  Edit().angularVelocity += _state.AngularResponse() * impulse;
}

}  // namespace tamrik::physics3d
