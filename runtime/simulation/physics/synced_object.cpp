/*
 * Brings a scene object into the simulation: a copy gets its pose while still detached and then
 * enters the scene, and a separate call prepares synchronised transforms and bodies. The second
 * stage handles the 3D transforms, then the 2D ones, so one routine serves objects of either kind.
 */
#include "runtime/simulation/physics/synced_object.h"

#include "platform/engine/scene/instantiate.h"
#include "runtime/simulation/physics/components/ts_transform.h"

namespace tamrik {
namespace {

template <class Space>
void PlaceTransforms(engine::SceneObject& object, const Pose3D& pose) {
  for (const auto& part : object.Hierarchy()) {
    const auto collider = part->GetComponent<BodyCollider<Space>>();
    const auto transform =
        collider ? collider->GetSyncedTransform() : part->GetComponent<SyncedTransform<Space>>();
    // A part with neither a collider nor a synchronised transform of this space is passed over.
    if (!transform) continue;
    transform->Initialize();
    // The pose belongs to the root alone; children stop here, initialised but not moved.
    if (part.get() != &object) continue;
    transform->SetPose(Space::Project(pose));
    transform->Show();
  }
}

}  // namespace

std::shared_ptr<engine::SceneObject> InstantiateAt(engine::SceneObject& original,
                                                   const fixed::Vector3& position,
                                                   const fixed::Quaternion& rotation) {
  const auto copy = engine::InstantiateDetached(original);
  Pose3D{position, Normalized(rotation)}.ShowOn(copy->GetTransform());
  copy->EnterScene();
  return copy;
}

void InitializeSyncedObject(engine::SceneObject& object, WorldManager* world,
                            const fixed::Vector3& position, const fixed::Quaternion& rotation) {
  // The bodies come last, so that each is made where it belongs.
  PlaceTransforms<Space3D>(object, {position, rotation});
  PlaceTransforms<Space2D>(object, {position, rotation});
  if (world) world->AddBodies(object);
}

}  // namespace tamrik
