/*
 * Keeps an object's fixed-point pose in one of two places: in its body while there is one, else in
 * `_place`, relative to the nearest synchronised parent. `Follow` and `TakeOver` switch between
 * the two as the body comes and goes, and tracking for rollbacks stops and starts with them.
 * `Show` carries the result to the engine transform.
 */
#include "runtime/simulation/physics/components/ts_transform.h"

#include <utility>

#include "platform/engine/scene/scene_object.h"
#include "runtime/simulation/shared/state_tracker.h"

namespace tamrik {
namespace {

Pose3D Tidied(const Pose3D& pose) { return Space3D::Project(pose); }
Pose2D Tidied(const Pose2D& pose) { return pose; }

}  // namespace

template <class Space>
void SyncedTransform<Space>::Initialize() {
  // Stands before the early return, so a later call without a body tracks the pose afresh.
  if (!Body()) Track();
  if (_isInitialized) return;
  const auto parent = FindParent();
  if (parent && !parent->_isInitialized) parent->Initialize();
  _place = {parent,
            Space::Project(ScenePose(GetTransform(), parent ? &parent->GetTransform() : nullptr))};
  _isInitialized = true;
}

// Poses are in world space whatever their source. A parent at (10, 0), not turned, and a local
// position of (2, 0) give (12, 0).
template <class Space>
typename Space::Pose SyncedTransform<Space>::GetPose() const {
  if (const auto body = Body()) return body->ReadPose();
  if (!_isInitialized) return Space::Project(ScenePose(GetTransform()));
  const auto parent = _place.parent.Lock();
  return parent ? parent->GetPose().ToWorld(_place.local) : _place.local;
}

template <class Space>
void SyncedTransform<Space>::SetPose(const Pose& pose) {
  if (const auto body = Body()) return body->WritePose(Tidied(pose));
  // Otherwise a later `Initialize` would overwrite the new pose with the engine transform's.
  if (!_isInitialized) Initialize();
  const auto parent = _place.parent.Lock();
  _place.local = Tidied(parent ? parent->GetPose().ToLocal(pose) : pose);
}

template <class Space>
void SyncedTransform<Space>::Show() {
  if (!_isInitialized) return;
  const Pose pose = GetPose();
  // A parent that moves takes the view along, also that of a body which has stayed where it was.
  const auto parent = _place.parent.Lock();
  if (parent) parent->Show();
  // The exchange stands on the left so that `_shown` is updated even where a parent forces the
  // write.
  if (std::exchange(_shown, pose) != pose || parent) pose.ShowOn(GetTransform());
}

template <class Space>
void SyncedTransform<Space>::Follow(BodyCollider<Space>& collider) {
  _collider = &collider;
  _tracking.reset();
}

template <class Space>
void SyncedTransform<Space>::TakeOver(const Pose& pose) {
  const auto parent = _place.parent.Lock();
  _place.local = parent ? parent->GetPose().ToLocal(pose) : pose;
  Track();
}

template <class Space>
void SyncedTransform<Space>::OnTransformParentChanged() {
  const auto parent = FindParent();
  if (!_isInitialized || parent == _place.parent.Lock()) return;
  if (parent && !parent->_isInitialized) parent->Initialize();
  // Read while `_place` still has the old parent, so the object stays put in the world: at (12,
  // 0), under an unturned parent at (5, 0), it becomes (7, 0).
  const Pose pose = GetPose();
  _place = {parent, parent ? parent->GetPose().ToLocal(pose) : pose};
  _shown.reset();
}

template <class Space>
std::shared_ptr<BodyCollider<Space>> SyncedTransform<Space>::Body() const {
  auto collider = _collider.Lock();
  return collider && collider->HasBody() ? collider : nullptr;
}

template <class Space>
std::shared_ptr<SyncedTransform<Space>> SyncedTransform<Space>::FindParent() const {
  const engine::Transform* above = GetTransform().Parent();
  return above ? above->Owner().GetComponentInParent<SyncedTransform>() : nullptr;
}

// The parent is not tracked: a rollback leaves the scene's hierarchy as it is.
template <class Space>
void SyncedTransform<Space>::Track() {
  // Replacing the token ends the earlier tracking, so the field is not tracked twice.
  _tracking = std::make_shared<bool>();
  StateTracker::AddField(_tracking, _place.local);
}

template class SyncedTransform<Space2D>;
template class SyncedTransform<Space3D>;

}  // namespace tamrik
