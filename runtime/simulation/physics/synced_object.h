#pragma once

#include "platform/engine/scene/scene_object.h"
#include "runtime/simulation/physics/components/space.h"
#include "runtime/simulation/physics/world_manager.h"

// How both launchers bring an object into the simulation.
namespace tamrik {

/// Of the object's engine transform, in fixed point.
inline Pose3D ScenePose(const engine::SceneObject& object) {
  return ScenePose(object.GetTransform());
}

/// A copy of the template, which is at that pose when it wakes.
std::shared_ptr<engine::SceneObject> InstantiateAt(engine::SceneObject& original,
                                                   const fixed::Vector3& position,
                                                   const fixed::Quaternion& rotation);

/// Puts the object's synchronised transform at that pose, initialises those of its children, and
/// adds the bodies of all their colliders to `world`, unless that is null.
void InitializeSyncedObject(engine::SceneObject& object, WorldManager* world,
                            const fixed::Vector3& position, const fixed::Quaternion& rotation);

}  // namespace tamrik
