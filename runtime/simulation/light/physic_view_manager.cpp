/*
 * Shows bodies smoothly between simulation steps by blending each bound view from where it stood
 * before a step to where the step left its body. `UpdateViewBefore` captures the views,
 * `UpdateViewAfter` captures the bodies and the time, and `Update` places the views by the share
 * of a step that has passed since. Static maps lead from a body's id to its view's id and from
 * there to the transform, and `IsOnline` chooses which set of bindings is followed.
 */
#include "runtime/simulation/light/physic_view_manager.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/scene/scene.h"
#include "platform/engine/time.h"
#include "runtime/simulation/light/game_simulation.h"
#include "runtime/simulation/numbers/conversions.h"
#include "runtime/simulation/numbers/raw_sum.h"

namespace tamrik {
namespace {

using engine::Transform;
using Views = PhysicViewManager;

struct ViewPose {
  Vector3 position;
  Quaternion rotation;
};

// By entity: where its view stood before the last step, and where the step left the entity.
std::map<int64_t, ViewPose> before, after;
// Frame time at the last `UpdateViewAfter`, from which `Update` measures how far to blend.
float lastTime = 0;

float FrameTime() { return static_cast<float>(engine::Time::Now()); }

ViewPose PoseOf(const physics3d::Body& entity) {
  return {ToEngine(entity.Position()), ToEngine(entity.Orientation())};
}

void Place(Transform& view, const ViewPose& pose) {
  view.SetPosition(pose.position);
  view.SetRotation(pose.rotation);
}

ViewPose Between(const ViewPose& from, const ViewPose& to, float share) {
  // A quaternion and its negation are the same rotation. Taking the one on the near side keeps the
  // blend from turning the long way round, or from passing close to zero length, where it could
  // not be normalized.
  const Quaternion nearer = glm::dot(from.rotation, to.rotation) < 0 ? -to.rotation : to.rotation;
  return {glm::mix(from.position, to.position, share),
          glm::normalize(from.rotation * (1 - share) + nearer * share)};
}

const Views::Entities& CurrentEntities() {
  return Views::IsOnline ? Views::EntityList : Views::OfflineEntityList;
}

/// Null unless the entity is bound in the current mode and its view registered.
std::shared_ptr<Transform> BoundView(int64_t entityId) {
  const Views::ViewIds& ids = Views::IsOnline ? Views::EntityViewMap : Views::OfflineEntityViewMap;
  const auto id = ids.find(entityId);
  // The id is looked up before the indexing below, because `operator[]` would insert an empty
  // entry for an unknown one.
  if (id == ids.end() || !Views::ViewObjects.contains(id->second)) return nullptr;
  const auto view = Views::ViewObjects[id->second].Lock();
  if (!view) throw Error("the view of entity {} was destroyed while it was bound", entityId);
  return view;
}

void Bind(Views::Entities& entities, Views::ViewIds& viewIds, const Views::Entity& entity,
          Transform& view) {
  const int64_t id = entity->InstanceId();
  // Both maps are checked before either is written, so a refused binding leaves them as they were.
  if (entities.contains(id) || viewIds.contains(id)) {
    throw Error("duplicate key: entity {} is bound already", id);
  }
  entities[id] = entity;
  viewIds[id] = Views::AddViewObject(view);
}

void DestroyView(const Ref<Transform>& view) {
  if (view) engine::Destroy(view->Owner());
}

// This pair of overloads lets `HashOf` walk a vector and a map with the same loop.
const Views::Entity& EntityOf(const Views::Entity& entity) { return entity; }
const Views::Entity& EntityOf(const Views::Entities::value_type& entry) { return entry.second; }

/// Of a list of entities or of a map of them.
int64_t HashOf(const auto& entities) {
  // Unsigned, because a sum that overflows then wraps, where a signed one would be undefined.
  uint64_t sum = 0;
  for (const auto& item : entities) {
    const Views::Entity& entity = EntityOf(item);
    if (!entity) continue;
    sum += static_cast<uint64_t>(GetHash(entity->Position()));
    sum += static_cast<uint64_t>(GetHash(entity->Orientation()));
  }
  return static_cast<int64_t>(sum);
}

}  // namespace

void PhysicViewManager::BindEntityView(const Entity& entity, Transform& view) {
  Bind(EntityList, EntityViewMap, entity, view);
  // Without this the next `UpdateViewBefore` would capture the spot where the view was created,
  // and its first blend would glide in from there.
  Place(view, PoseOf(*entity));
}

void PhysicViewManager::BindOfflineEntityView(const Entity& entity, Transform& view) {
  Bind(OfflineEntityList, OfflineEntityViewMap, entity, view);
}

void PhysicViewManager::RemoveEntityView(const physics3d::Body& entity) {
  const auto binding = EntityViewMap.extract(entity.InstanceId());
  if (binding) {
    if (const auto view = ViewObjects.extract(binding.mapped())) DestroyView(view.mapped());
  }
  EntityList.erase(entity.InstanceId());
}

void PhysicViewManager::RemoveOfflineEntityView(const physics3d::Body& entity) {
  // The view itself stays in `ViewObjects`, from which `RemoveViewObject` can take it.
  OfflineEntityViewMap.erase(entity.InstanceId());
  OfflineEntityList.erase(entity.InstanceId());
}

int PhysicViewManager::AddViewObject(Transform& view) {
  // An id that is registered already keeps its entry, so a view may be registered first and bound
  // later.
  ViewObjects.try_emplace(view.InstanceId(), &view);
  return view.InstanceId();
}

bool PhysicViewManager::RemoveViewObject(const Transform& view) {
  // The entry goes even if the view is already destroyed; only the result differs.
  const auto registered = ViewObjects.extract(view.InstanceId());
  return registered && registered.mapped();
}

std::shared_ptr<Transform> PhysicViewManager::GetViewTransform(int id) {
  const auto registered = ViewObjects.find(id);
  if (registered == ViewObjects.end()) return nullptr;
  const auto view = registered->second.Lock();
  if (!view) ViewObjects.erase(registered);
  return view;
}

// The captured poses stay, but `Update` passes over them, as `BoundView` no longer finds a binding
// for their ids.
void PhysicViewManager::ClearView() {
  for (const auto& entry : ViewObjects) DestroyView(entry.second);
  ViewObjects.clear();
  EntityViewMap.clear();
  EntityList.clear();
  PlayerList.clear();
  OfflineEntityViewMap.clear();
  OfflineEntityList.clear();
}

void PhysicViewManager::UpdateViewBefore() {
  before.clear();
  for (const auto& entry : CurrentEntities()) {
    const int64_t id = entry.first;
    // The view's own pose is taken and not the body's: if a step comes before the last blend is
    // finished, the next one goes on from where the view is seen, without a jump.
    if (const auto view = BoundView(id)) before[id] = {view->Position(), view->Rotation()};
  }
}

void PhysicViewManager::UpdateViewAfter() {
  lastTime = FrameTime();
  after.clear();
  for (const auto& [id, entity] : CurrentEntities()) after[id] = PoseOf(*entity);
}

void PhysicViewManager::Update() {
  const float step = GameSimulation::Online().UpdateStepTimeFloat();
  // With a step of 0.05 seconds, 0.02 seconds after it the share is 0.4. The clamp holds a view at
  // its body's pose when the next step is late, and a step of 0 goes straight there instead of
  // dividing by it.
  const float share = step == 0 ? 1 : std::clamp((FrameTime() - lastTime) / step, 0.0f, 1.0f);
  for (const auto& [id, from] : before) {
    const auto to = after.find(id);
    // A body that left during the step has no target. One that joined during it is only in
    // `after`, and is not blended until the next capture.
    if (to == after.end()) continue;
    if (const auto view = BoundView(id)) Place(*view, Between(from, to->second, share));
  }
}

int64_t PhysicViewManager::GetAllHash() { return HashOf(EntityList); }
int64_t PhysicViewManager::GetPlayerHash() { return HashOf(PlayerList); }

}  // namespace tamrik
