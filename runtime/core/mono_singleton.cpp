/*
 * Looks the holder up by name on each call and keeps no reference, so a destroyed one is replaced.
 */
#include "runtime/core/mono_singleton.h"

namespace tamrik {

engine::Transform& SingletonHolder() {
  auto holder = engine::SceneObject::Find(singletonHolderName);
  if (!holder) holder = engine::SceneObject::Create(singletonHolderName);
  return holder->GetTransform();
}

}  // namespace tamrik
