#pragma once

#include "platform/contacts/collider.h"

namespace tamrik::contacts {

/// A contact enters in one fixed step, stays in each that follows, and exits in the first without.
enum class Phase { Enter, Stay, Exit };

/// A contact as one of its two sides sees it.
template <class Vector>
struct Collision {
  /// The other side's. At an exit it may have been destroyed.
  std::shared_ptr<Collider<Vector>> collider;
  /// Of the other side against this one, before the step.
  Vector relativeVelocity{};
  Vector point{};
  Vector normal{};  ///< Towards this side.
};

/// A component that hears of the contacts of the colliders on its object, and of its body's.
template <class Vector>
class ContactListener {
 public:
  virtual void OnCollision(Phase phase, const Collision<Vector>& collision) = 0;
  virtual void OnTrigger(Phase phase, const std::shared_ptr<Collider<Vector>>& other) = 0;

 protected:
  ~ContactListener() = default;
};

class ParticleListener {
 public:
  virtual void OnParticleCollision(engine::SceneObject& other) = 0;

 protected:
  ~ParticleListener() = default;
};

/// Tells both objects, each with the other, that a particle of `emitter` has hit `target`. The
/// engine has no particles of its own: this is for whoever simulates some.
void RaiseParticleCollision(engine::SceneObject& emitter, engine::SceneObject& target);

}  // namespace tamrik::contacts
