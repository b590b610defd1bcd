/*
 * Decides which collider speaks for an object and passes state on as bodies come and go. When a
 * body is made, its object's first collider becomes the one that the transform follows and the
 * rigid body drives. Before the body goes, both take the state over, since they read it through
 * the collider until then.
 */
#include "runtime/simulation/physics/components/body_collider.h"

#include "platform/engine/scene/scene_object.h"
#include "runtime/simulation/physics/components/ts_rigid_body.h"
#include "runtime/simulation/physics/components/ts_transform.h"

namespace tamrik {

template <class Space>
bool BodyCollider<Space>::IsFirst() const {
  return Owner().template GetComponent<BodyCollider>().get() == this;
}

template <class Space>
std::shared_ptr<SyncedTransform<Space>> BodyCollider<Space>::GetSyncedTransform() const {
  return Owner().template GetOrAddComponent<SyncedTransform<Space>>();
}

template <class Space>
std::shared_ptr<SyncedRigidBody<Space>> BodyCollider<Space>::GetRigidBody() const {
  return IsFirst() ? Owner().template GetComponent<SyncedRigidBody<Space>>() : nullptr;
}

template <class Space>
std::shared_ptr<BodyCollider<Space>> BodyCollider<Space>::FindCarrier() const {
  if (GetRigidBody()) return nullptr;
  // The walk begins at the object itself, so a second collider finds its own object's first one
  // before any parent's. An object whose first collider lacks a body or a rigid body is passed
  // over.
  for (const engine::Transform* above = &GetTransform(); above; above = above->Parent()) {
    const auto first = above->Owner().GetComponent<BodyCollider>();
    if (first && first->HasBody() && first->GetRigidBody()) return first;
  }
  return nullptr;
}

template <class Space>
typename Space::Pose BodyCollider<Space>::StartingPose() const {
  const auto transform = GetSyncedTransform();
  transform->Initialize();
  return transform->GetPose();
}

template <class Space>
void BodyCollider<Space>::OnJoined() {
  if (IsFirst()) GetSyncedTransform()->Follow(*this);
  if (const auto rigidBody = GetRigidBody()) rigidBody->Drive(*this);
}

template <class Space>
void BodyCollider<Space>::OnLeaving() {
  // ReadSurface and ReadPose both need the body, so all of this has to run before it is removed.
  SyncedCollider::OnLeaving();
  if (!IsFirst()) return;
  if (const auto transform = Owner().template GetComponent<SyncedTransform<Space>>()) {
    transform->TakeOver(ReadPose());
  }
  if (const auto rigidBody = GetRigidBody()) rigidBody->TakeOver();
}

template class BodyCollider<Space2D>;
template class BodyCollider<Space3D>;

}  // namespace tamrik
