/*
 * Hands a particle hit to the listeners of both objects, those of the target first, and gives each
 * the other object.
 */
#include "platform/contacts/listeners.h"

#include "platform/engine/scene/scene_object.h"

namespace tamrik::contacts {

void RaiseParticleCollision(engine::SceneObject& emitter, engine::SceneObject& target) {
  target.Notify<ParticleListener>([&](auto& listener) { listener.OnParticleCollision(emitter); });
  emitter.Notify<ParticleListener>([&](auto& listener) { listener.OnParticleCollision(target); });
}

}  // namespace tamrik::contacts
