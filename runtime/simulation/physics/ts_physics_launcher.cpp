/*
 * Runs the life of a physics world that scripts drive by hand: build, start, step, save, load and
 * destroy. `physicsManager` records that this launcher has made a world, while the work goes to
 * the current one of `PhysicsManager`. `tick` follows the world, back to zero with a new one and
 * to the snapshot's tick on a load. The configuration is kept so that a reset can build again.
 */
#include "runtime/simulation/physics/ts_physics_launcher.h"

#include "platform/base/json.h"
#include "runtime/net/http/http_manager.h"
#include "runtime/simulation/physics/components/synced_collider.h"
#include "runtime/simulation/physics/synced_object.h"
#include "runtime/simulation/physics/world_manager_2d.h"
#include "runtime/simulation/shared/snapshot_upload.h"
#include "runtime/simulation/shared/ts_random.h"

namespace tamrik {

using engine::SceneObject;

void TSPhysicsLauncher::OnInit(std::shared_ptr<LockstepConfig> config) {
  if (!config) throw Error("the physics launcher needs a configuration");
  customConfig = std::move(config);
  lockedTimeStep = customConfig->lockedTimeStep;
  LayerCollisionMatrix::Use(customConfig);
  TSRandom::Init();
  CreateWorld();
}

void TSPhysicsLauncher::OnReset() {
  if (physicsManager) DestroyWorld();
  CreateWorld();
}

void TSPhysicsLauncher::CreateWorld() {
  if (!customConfig) return;
  if (customConfig->physics2DEnabled || customConfig->physics3DEnabled) {
    physicsManager = PhysicsManager::New(*customConfig);
    physicsManager->lockedTimeStep = lockedTimeStep;
    physicsManager->Init();
    tick = 0;
  }
  // Updates do nothing in this state; `OnStart` has to follow each build.
  startState = StartState::FIRST_UPDATE;
}

void TSPhysicsLauncher::DestroyWorld() {
  tick = 0;
  startState = StartState::BEHAVIOR_INITIALIZED;
  // This comes before the pointers are cleared, because `RemoveBody` does nothing without them. It
  // raises the removal notices that `Dispose` leaves out. A listener may destroy a root or the
  // world itself, so both are checked again for each root.
  for (const auto& root : engine::Scene::Current().Roots()) {
    if (PhysicsManager::instance && !root->IsDestroyed()) RemoveBody(*root);
  }
  physicsManager.reset();
  worldClone.reset();
  PhysicsManager::Destory();
}

void TSPhysicsLauncher::OnUpdate() {
  if (!physicsManager || startState != StartState::STARTED) return;
  const auto world = PhysicsManager::Current();
  // `UpdateStep` checks this too, but only after the increment; a nested call must fail before
  // `tick` counts a step that never ran.
  world->CheckNotStepping();
  ++tick;
  world->UpdateStep();
}

std::shared_ptr<SceneObject> TSPhysicsLauncher::SyncedInstantiate(SceneObject& original) {
  const Pose3D pose = ScenePose(original);
  return SyncedInstantiate(original, pose.position, pose.rotation);
}

std::shared_ptr<SceneObject> TSPhysicsLauncher::SyncedInstantiate(
    SceneObject& original, const fixed::Vector3& position, const fixed::Quaternion& rotation) {
  const auto object = InstantiateAt(original, position, rotation);
  // Entering the scene can already have destroyed the copy, and then it gets no bodies.
  if (object->IsDestroyed()) return object;
  try {
    AddBody(*object, position, rotation);
  } catch (const Error&) {
    // A failure to add the bodies must not leave a half-joined copy in the scene, so it goes
    // before the error is passed on.
    object->DestroyNow();
    throw;
  }
  return object;
}

void TSPhysicsLauncher::AddBody(SceneObject& object, const fixed::Vector3& position,
                                const fixed::Quaternion& rotation) {
  if (HasWorld())
    InitializeSyncedObject(object, PhysicsManager::Current().get(), position, rotation);
}

void TSPhysicsLauncher::RemoveBody(SceneObject& object) {
  if (!HasWorld()) return;
  const auto world = PhysicsManager::Current();
  for (const auto& part : object.Hierarchy()) world->RemoveOwnBodies(*part);
}

std::shared_ptr<SceneObject> TSPhysicsLauncher::GetSceneObjectByBodyId(int bodyId) const {
  const auto world = std::dynamic_pointer_cast<WorldManager2D>(PhysicsManager::Current());
  if (!world) throw Error("the 3D physics world cannot be converted to a 2D one");
  const auto collider = world->ColliderOf(bodyId);
  return collider ? Shared(collider->Owner()) : nullptr;
}

void TSPhysicsLauncher::UseSnapshot(int snapshotTick, std::string_view text) {
  if (text.empty()) return;
  WorldClone& clone = CurrentClone();
  clone.Deserializer(text);
  // Loading throws before this line is reached, so a bad text leaves both the world and `tick`
  // alone.
  clone.Restore();
  tick = snapshotTick;
}

void TSPhysicsLauncher::SendSnapshot(std::string url, const std::string& method,
                                     std::optional<std::string> headers, const std::string& data,
                                     UploadHandler callBack) {
  const std::string snapshot = TakeSnapshot();
  HttpManager::Instance().Post(std::move(url), method, std::move(headers),
                               WithSnapshot(ParseJson(data), snapshot), std::move(callBack));
}

std::string TSPhysicsLauncher::TakeSnapshot() {
  WorldClone& clone = CurrentClone();
  // Ticks 0, 100 and 200 carry a checksum; at tick 150 the clone is filled without one.
  clone.Clone(tick % checksumInterval == 0);
  return clone.Serializer();
}

WorldClone& TSPhysicsLauncher::CurrentClone() {
  if (!physicsManager) throw Error("there is no physics world: call OnInit first");
  const auto world = PhysicsManager::Current();
  // One clone is refilled for as long as the world stays the same. If its world has gone, `lock`
  // gives null, which differs from the current world, and a new clone is made.
  if (!worldClone || _clonedWorld.lock() != world) {
    worldClone = world->GetWorldClone();
    _clonedWorld = world;
  }
  return *worldClone;
}

bool TSPhysicsLauncher::HasWorld() const {
  if (physicsManager && PhysicsManager::instance) return true;
  LogInfo("请检查，想要操作的物理世界不存在.");
  return false;
}

const LockstepConfig& TSPhysicsLauncher::Config() const {
  if (!customConfig) throw Error("there is no configuration: call OnInit first");
  return *customConfig;
}

}  // namespace tamrik
