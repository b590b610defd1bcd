/*
 * Ties colliders to the bodies of a world whose 2D or 3D side comes from virtual calls. `_members`
 * maps body ids to colliders, and each member collider points back through `_manager` and
 * `_bodyId`, so both sides must change together. A step queues its contacts and delivers them once
 * the world has finished moving, which lets listeners add or remove bodies.
 */
#include "runtime/simulation/physics/world_manager.h"

#include "platform/base/error.h"
#include "platform/base/scope_exit.h"
#include "platform/engine/scene/scene_object.h"
#include "runtime/simulation/physics/checksum_extractor.h"
#include "runtime/simulation/physics/components/synced_collider.h"
#include "runtime/simulation/shared/lockstep_config.h"

namespace tamrik {

void WorldManager::Init() {
  Dispose();
  BuildWorld();
  ChecksumExtractor::Init(shared_from_this());
}

void WorldManager::Dispose() {
  // The list is swapped out first, so nothing that `OnLeaving` does can alter the one being
  // walked.
  for (const auto members = std::exchange(_members, std::make_shared<Members>());
       const Member& member : *members) {
    const auto collider = member.collider.lock();
    if (!collider) continue;
    if (IsAlive(collider) && collider->HasBody()) collider->OnLeaving();
    collider->_manager = nullptr;
  }
  DropWorld();
}

void WorldManager::AddBodies(engine::SceneObject& object) {
  ReadLayerMatrix();
  for (const auto& part : object.Hierarchy()) {
    for (const auto& collider : part->GetComponents<SyncedCollider>()) {
      if (collider->_manager == this && collider->HasBody()) continue;
      // This also covers a collider that points here but has no body: its old entry goes before it
      // is added anew.
      if (collider->_manager) collider->_manager->Forget(*collider);
      const std::optional<int> id = AddToWorld(*collider);
      if (!id) continue;
      // The searches by id need a sorted list, so appending relies on the new id being above those
      // present.
      EditMembers().push_back({*id, collider});
      collider->_manager = this;
      collider->_bodyId = *id;
      collider->OnJoined();
    }
  }
  ConnectJoints(object);
}

void WorldManager::RemoveOwnBodies(engine::SceneObject& object) {
  for (const auto& collider : object.GetComponents<SyncedCollider>()) RemoveBody(*collider);
}

void WorldManager::RemoveBody(SyncedCollider& collider) {
  if (collider._manager != this) return;
  // A listener or `OnLeaving` may drop the last other share of this manager.
  const auto self = shared_from_this();
  Forget(collider);
  if (!collider.IsDestroyed()) bodyRemoved(collider.Owner());
}

void WorldManager::Forget(SyncedCollider& collider) {
  const int id = collider._bodyId;
  const bool hasBody = collider.HasBody();
  if (hasBody && !collider.IsDestroyed()) collider.OnLeaving();
  collider._manager = nullptr;
  std::erase_if(EditMembers(), [&](const Member& member) { return member.id == id; });
  if (hasBody) RemoveFromWorld(id);
}

std::shared_ptr<SyncedCollider> WorldManager::ColliderOf(int id) const {
  const auto found = std::ranges::lower_bound(*_members, id, {}, &Member::id);
  // The search stops at the first id not below the one asked for: among 1, 4 and 7, asking for 5
  // finds 7.
  if (found == _members->end() || found->id != id) return nullptr;
  auto collider = found->collider.lock();
  return IsAlive(collider) ? collider : nullptr;
}

WorldManager::Members& WorldManager::EditMembers() {
  // A clone may share the list. If it was taken with three members, adding a fourth copies the
  // list and the clone keeps its three.
  if (_members.use_count() > 1) _members = std::make_shared<Members>(*_members);
  return *_members;
}

void WorldManager::ReadLayerMatrix() {
  for (int a = 0; a < LockstepConfig::COLLISION_LAYERS; ++a) {
    // Each pair is visited once, as (2, 0), (2, 1) and (2, 2) for `a` = 2, so the override has to
    // set both directions.
    for (int b = 0; b <= a; ++b) SetLayersIgnored(a, b, LayerCollisionMatrix::Ignores(a, b));
  }
}

void WorldManager::CheckNotStepping() const {
  if (_isStepping) throw Error("the physics world cannot be stepped from within its own step");
}

void WorldManager::UpdateStep() {
  CheckNotStepping();
  // A listener may drop the last other share in this.
  const auto self = shared_from_this();
  _isStepping = true;
  // This runs on an exception too; otherwise the flag would block later steps. Being declared
  // after `self`, it finishes before that share is released.
  const ScopeExit finish([&] {
    _isStepping = false;
    _contacts.clear();
  });
  StepWorld();
  for (const QueuedContact& contact : _contacts) Deliver(contact);
}

// Once the first side has heard of a contact the second does too, whatever the first has removed.
void WorldManager::Deliver(const QueuedContact& contact) {
  // A body removed by an earlier listener cancels the contact for both sides, before either has
  // heard of it.
  if (contact.sides[0].to->_manager != this || contact.sides[1].to->_manager != this) return;
  for (const Delivery& side : contact.sides) {
    if (side.to->IsDestroyed()) continue;
    const auto tell = [&](const auto& record) {
      if (!record) return;
      Shared(side.to->Owner())->Notify<SyncedContactListener>([&](SyncedContactListener& listener) {
        listener.OnSyncedContact(contact.kind, record);
      });
    };
    std::visit(tell, side.record);
    Guarded([&] { contactDelivered(); });
  }
}

std::string WorldManager::GetEncodedChecksum() const {
  return ChecksumExtractor::Encode(std::to_string(Hash()));
}

void WorldManager::ThrowNoWorld() {
  throw Error("the physics world has been destroyed, or has not been built yet");
}

}  // namespace tamrik
