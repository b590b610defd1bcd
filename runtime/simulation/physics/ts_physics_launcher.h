#pragma once

#include "platform/fixed/quaternion.h"
#include "runtime/core/mono_singleton.h"
#include "runtime/simulation/physics/physics_manager.h"
#include "runtime/simulation/shared/start_state.h"
#include "runtime/simulation/shared/ts_byte_buffer.h"

namespace tamrik {

/// The deterministic physics without the lockstep engine: scripts step the world themselves and
/// exchange its snapshots.
class TSPhysicsLauncher final : public MonoSingleton<TSPhysicsLauncher> {
 public:
  using UploadHandler = Callback<void(const std::optional<std::string>& responseText)>;

  /// Builds the world that the configuration asks for. Fails without one.
  void OnInit(std::shared_ptr<LockstepConfig> config);
  /// Replaces the world with an empty one, which waits for `OnStart`.
  void OnReset();
  void OnStart() { startState = StartState::STARTED; }
  /// One step, once started.
  void OnUpdate();

  std::shared_ptr<engine::SceneObject> SyncedInstantiate(engine::SceneObject& original);
  std::shared_ptr<engine::SceneObject> SyncedInstantiate(engine::SceneObject& original,
                                                         const fixed::Vector3& position,
                                                         const fixed::Quaternion& rotation);

  /// For every collider in the object and its children.
  void AddBody(engine::SceneObject& object, const fixed::Vector3& position,
               const fixed::Quaternion& rotation);
  void RemoveBody(engine::SceneObject& object);

  /// Null if there is none. Fails unless the world is a 2D one.
  std::shared_ptr<engine::SceneObject> GetSceneObjectByBodyId(int bodyId) const;

  TSByteBuffer GetSnapshot() { return TSByteBuffer(TakeSnapshot()); }

  /// An empty text does nothing. One that cannot be loaded is an error, and changes nothing.
  void UseSnapshot(int tick, std::string_view text);

  /// Posts `data`, a JSON object, with the snapshot's text as its member "snapshot".
  void SendSnapshot(std::string url, const std::string& method, std::optional<std::string> headers,
                    const std::string& data, UploadHandler callBack);

  fixed::Vector3 Gravity3D() const { return Config().gravity3D; }
  fixed::Vector2 Gravity2D() const { return Config().gravity2D; }
  int64_t Tick() const { return tick; }
  int State() const { return static_cast<int>(startState); }
  fixed::Fixed LockedTimeStep() const { return lockedTimeStep; }

 private:
  static constexpr int checksumInterval = 100;

  using MonoSingleton::OnInit;

  void CreateWorld();
  void DestroyWorld();
  /// Logs if there is none.
  bool HasWorld() const;
  const LockstepConfig& Config() const;
  /// Of the current world. Fails if the launcher has made none.
  WorldClone& CurrentClone();
  std::string TakeSnapshot();

  std::shared_ptr<LockstepConfig> customConfig;
  std::shared_ptr<WorldManager> physicsManager;
  fixed::Fixed lockedTimeStep;
  StartState startState = StartState::BEHAVIOR_INITIALIZED;
  int64_t tick = 0;
  std::unique_ptr<WorldClone> worldClone;
  /// Whose clone that is: the lockstep launcher may have made another world the current one.
  std::weak_ptr<WorldManager> _clonedWorld;
};

}  // namespace tamrik
