/*
 * Holds a body's mass and speeds, refuses numbers out of range, and keeps the body in its world's
 * table while it runs. Both worlds store three components; in the plane, velocity uses x and y,
 * and spin uses z alone.
 */
#include "platform/contacts/rigidbody.h"

#include "platform/base/error.h"
#include "platform/contacts/world.h"
#include "platform/engine/time.h"

namespace tamrik::contacts {
namespace {

constexpr float lightest = 1e-4f;

Vector3 CheckedSpeed(Vector3 speed) {
  // Bounding turns NaN into 0, and NaN equals nothing, so the comparison refuses it along with
  // speeds that are too large.
  if (Bounded(speed) != speed) throw Error("a body's speed must be a number within {}", reach);
  return speed;
}

}  // namespace

template <class Vector>
void Rigidbody<Vector>::SetMass(float mass) {
  // The lower limit keeps the mass above 0, since `AddForce` divides by it.
  if (Bounded(mass, lightest) != mass)
    throw Error("a mass must be from {} to {}, not {}", lightest, reach, mass);
  _mass = mass;
}

template <class Vector>
void Rigidbody<Vector>::SetVelocity(Vector velocity) {
  _velocity = CheckedSpeed(InSpace(velocity));
}

template <class Vector>
auto Rigidbody<Vector>::AngularVelocity() const -> Spin {
  if constexpr (std::same_as<Spin, float>) {
    return _angularVelocity.z;
  } else {
    return _angularVelocity;
  }
}

template <class Vector>
void Rigidbody<Vector>::SetAngularVelocity(Spin spin) {
  if constexpr (std::same_as<Spin, float>) {
    _angularVelocity = CheckedSpeed({0, 0, spin});
  } else {
    _angularVelocity = CheckedSpeed(spin);
  }
}

template <class Vector>
void Rigidbody<Vector>::AddForce(Vector force) {
  // A force of 10 on a mass of 2 changes the speed by 5 times the step's length, at once. A result
  // out of range throws in `SetVelocity` and leaves the speed as it was.
  if (!isKinematic) SetVelocity(Velocity() + force * (float{engine::Time::fixedStep} / _mass));
}

template <class Vector>
void Rigidbody<Vector>::OnEnable() {
  engine::GetSystem<World<Vector>>().rigidbodies[InstanceId()] = Shared(*this);
}

template <class Vector>
void Rigidbody<Vector>::OnDisable() {
  engine::GetSystem<World<Vector>>().rigidbodies.erase(InstanceId());
}

template class Rigidbody<Vector2>;
template class Rigidbody<Vector3>;

}  // namespace tamrik::contacts
