#pragma once

#include "platform/base/event.h"
#include "platform/fixed/fixed.h"
#include "runtime/simulation/physics/stepped_world.h"

namespace tamrik {

namespace engine {
class SceneObject;
}

/// A 2D or 3D fixed-point physics world, joined to the scene objects whose colliders are its
/// bodies. Both launchers work through this. Shared-owned; main thread only.
class WorldManager : public SteppedWorld {
 public:
  /// Builds the world. Set `lockedTimeStep` first.
  virtual void Init() = 0;

  /// Adds a body for every collider in the object and its children that has none in the world.
  virtual void AddBodies(engine::SceneObject& object) = 0;

  /// Removes the bodies of the object's own colliders. Safe while contacts are being delivered.
  virtual void RemoveOwnBodies(engine::SceneObject& object) = 0;

  /// Seconds.
  fixed::Fixed lockedTimeStep;

  /// Raised with the scene object of each body that is removed.
  Event<engine::SceneObject&> bodyRemoved;

  /// Raised each time a contact has been delivered to an object.
  Event<> contactDelivered;
};

}  // namespace tamrik
