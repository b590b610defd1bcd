#pragma once

#include "platform/engine/scene/scene_object.h"

namespace tamrik::engine {

/// Copies a template or a scene object, with its children and the stored members of its components,
/// into the scene. References within the hierarchy lead to the copies. The copy keeps the
/// original's local pose, and its name gains "(Clone)".
std::shared_ptr<SceneObject> Instantiate(SceneObject& original, Transform* parent = nullptr);

/// The same, still outside the scene: to be adjusted before `EnterScene` wakes it.
std::shared_ptr<SceneObject> InstantiateDetached(SceneObject& original);

/// Copies a component's whole object and gives the copy's component; or copies an asset.
std::shared_ptr<Object> InstantiateObject(Object& original, Transform* parent = nullptr);

}  // namespace tamrik::engine
