#pragma once

#include "platform/base/error.h"
#include "runtime/simulation/physics/components/body_collider.h"

namespace tamrik {

/// Makes the body of its object's first collider one that moves. Its settings are the body's while
/// there is one; until then forces are lost.
template <class Space>
class SyncedRigidBody final : public engine::Component {
 public:
  using Vector = typename Space::Vector;
  using Motion = BodyMotion<Space>;

  Motion GetMotion() const {
    const auto body = Body();
    return body ? body->ReadMotion() : _motion;
  }

  void SetMotion(const Motion& motion) {
    if (motion.mass <= 0) throw Error("a mass must be positive");
    if (const auto body = Body()) return body->WriteMotion(motion);
    _motion = motion;
  }

  void AddForce(const Vector& force, ForceMode mode) {
    if (const auto body = Body()) body->Push(force, std::nullopt, mode);
  }

  void AddForceAtPosition(const Vector& force, const Vector& position, ForceMode mode) {
    if (const auto body = Body()) body->Push(force, position, mode);
  }

  void AddTorque(const typename Space::Spin& torque, ForceMode mode) {
    if (const auto body = Body()) body->Turn(torque, mode);
  }

  /// The collider's: its body has been made.
  void Drive(BodyCollider<Space>& collider) {
    _collider = &collider;
    collider.WriteMotion(_motion);
  }

  /// The collider's: its body is about to go. The next one starts at rest.
  void TakeOver() {
    _motion = GetMotion();
    _motion.velocity = {};
    _motion.angularVelocity = {};
  }

 private:
  std::shared_ptr<BodyCollider<Space>> Body() const {
    auto collider = _collider.Lock();
    return collider && collider->HasBody() ? collider : nullptr;
  }

  Motion _motion;
  Ref<BodyCollider<Space>> _collider;
};

using TSRigidBody = SyncedRigidBody<Space3D>;
using TSRigidBody2D = SyncedRigidBody<Space2D>;

}  // namespace tamrik
