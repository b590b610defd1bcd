#pragma once

#include <map>

#include "platform/fixed/quaternion.h"
#include "runtime/simulation/lockstep/abstract_lockstep.h"
#include "runtime/simulation/lockstep/game/synced_behaviour.h"
#include "runtime/simulation/lockstep/game/synced_scheduler.h"
#include "runtime/simulation/lockstep/game/ts_communicator.h"
#include "runtime/simulation/physics/physics_manager.h"
#include "runtime/simulation/shared/start_state.h"

namespace tamrik {

/// One player as the scripts name it at the start.
struct TSEntityInfo {
  int byteId = 0;
  std::string name;
  bool isLocal = false;
};

/// Hosts one lockstep game: makes its world and engine, keeps the synchronised behaviours in step
/// with it, and advances it in fixed steps. Most members act on the one registered launcher, and do
/// nothing (giving null, 0 or false) while there is none or it has no engine yet.
class TSLauncher final : public engine::Component {
 public:
  static constexpr float JitterTimeFactor = 0.001f;

  static std::shared_ptr<TSLauncher> Instance() { return instance.Lock(); }

  void OnInit(std::shared_ptr<LockstepConfig> config);
  void SetCustomConfig(std::shared_ptr<LockstepConfig> config);
  bool OnStart(const std::vector<TSEntityInfo>& infos, engine::SceneObject* parent);
  bool OnStart(const std::vector<TSEntityInfo>& infos,
               const std::vector<Ref<engine::SceneObject>>& templates, engine::SceneObject* parent);
  void AddPlayerTemplates(const std::vector<Ref<engine::SceneObject>>& templates);
  void AddPlayer(int id, std::string name, bool isLocal);

  static void RegisterCommunicatorListener(TSCommunicator::PingEvent ping,
                                           TSCommunicator::RaiseEvent raise,
                                           TSCommunicator::CheckStepEvent check,
                                           TSCommunicator::SendSnapshotEvent snapshot);
  static void ReceivedEvent(int code, const TSByteBuffer& content, int senderId);
  static std::shared_ptr<TSCommunicator> Communicator();
  static std::shared_ptr<LockstepConfig> Config();

  static void LoadReplay(const TSByteBuffer& content, bool isReplay);
  /// The record's bytes as a JSON array of numbers.
  static void LoadSnapshot(std::string_view content, bool isReplay);
  static int GetReplayMode();
  static void RollbackTick(int tick);
  static void CheckFastForward(int tick);
  static void FastForward(int tick);
  static void SendFillFrameData(int tick);

  static void DropPlayer(int playerId);
  static void RepeatPlayer(int playerId, std::string name);
  static void RemovePlayer(int playerId);
  static void RunSimulation();
  static void PauseSimulation();
  static void EndSimulation();

  static std::shared_ptr<engine::SceneObject> SyncedInstantiate(engine::SceneObject& original,
                                                                const fixed::Vector3& position,
                                                                const fixed::Quaternion& rotation,
                                                                bool isNeedInstantiate);
  static void SyncedUpdateBehaviour(engine::SceneObject& object);
  static void SyncedDestroy(engine::SceneObject& object);
  static void SyncedDisableBehaviour(engine::SceneObject& object);
  static void RegisterSyncBehaviour(SyncedBehaviour& behaviour);
  static void RegisterIsReadyChecker(Callback<bool()> isReady);
  static void SyncedStartCoroutine(lua::Table routine);
  static void UpdateCoroutines();
  void InitializeSceneObject(engine::SceneObject& object, const fixed::Vector3& position,
                             const fixed::Quaternion& rotation);
  /// The table's values, nested tables included, go back with a rollback.
  static void TrackState(lua::Table table);

  static std::shared_ptr<CountInfo> GetCountInfo(std::string_view key);
  static void CleanUp();

  static std::optional<TSEntityInfo> LocalPlayer();
  static std::optional<std::vector<TSEntityInfo>> Players();
  static int Ticks();
  static int LastSafeTick();
  static fixed::Vector3 Gravity();
  static fixed::Fixed DeltaTime();
  static fixed::Fixed Time();
  static bool IsFastStep();

  std::shared_ptr<LockstepConfig> customConfig;
  std::vector<Ref<engine::SceneObject>> playerTemplates;
  StartState startState = StartState::BEHAVIOR_INITIALIZED;
  std::shared_ptr<AbstractLockstep> lockstep;
  fixed::Fixed lockedTimeStep;
  fixed::Fixed time;
  fixed::Fixed tsDeltaTime;
  std::unique_ptr<SyncedScheduler> scheduler;
  ManagedList generalBehaviours;
  std::map<const SyncedBehaviour*, std::shared_ptr<ManagedBehaviour>> mapBehaviorToManagedBehavior;
  std::map<PlayerId, ManagedList> behaviorsByPlayer;
  ManagedList queuedBehaviours;
  std::map<int, std::vector<Ref<engine::SceneObject>>> gameOjectsSafeMap;
  TSByteBuffer replayContext;
  std::shared_ptr<TSCommunicator> communicator;
  Action fastIntervalTimer;

 private:
  static inline Ref<TSLauncher> instance;

  /// The launcher with its engine, or null.
  static TSLauncher* Running();

  void Awake() override { OnInit(nullptr); }
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // The engine and its records
  void CreateEngine();
  LockstepCallbacks EngineCallbacks();
  void LoadReplayRecord();
  void AdvanceOnce();
  void ForgetGame();

  // Driving the behaviours from the engine's callbacks
  void OnStepUpdate(const std::vector<PlayerInput>& inputs);
  void OnLocalInput(PlayerId owner, InputData& input);
  void OnGameEvent(const std::function<void(SyncedBehaviour&)>& forward, bool startQueued);
  void ForEachBehaviour(const std::function<void(SyncedBehaviour&)>& call);
  void RunAndAdvance(const std::shared_ptr<ManagedBehaviour>& managed,
                     void (SyncedBehaviour::*callback)());
  void ForgetObjectsOfRepeatedTick();

  // Finding, owning, making and removing behaviours
  std::shared_ptr<ManagedBehaviour> Wrap(SyncedBehaviour& behaviour);
  void InstantiatePlayers(engine::SceneObject* parent);
  void AssignOwners(ManagedList& behaviours, bool realOwnerIds);
  void StartQueuedBehaviours();
  void ForgetBehavioursOf(engine::SceneObject& object);
  std::shared_ptr<TSPlayerInfo> PlayerInfo(PlayerId id) const;
  std::shared_ptr<TSPlayerInfo> LocalInfo() const;
  static void DestroyBody(SyncedCollider& collider);
  static void Disable(engine::SceneObject& object);

  int _fastTick = 0;
  bool _isFastStep = false;
  // What `OnStart` subscribed to in the world, until the clean-up.
  Callback<void(engine::SceneObject&)> _bodyRemoved;
  Action _contactDelivered = [] { UpdateCoroutines(); };
  /// Hands the records that the engine saves to the communicator, until the clean-up.
  Callback<void(const std::string&, int, int)> _recordSaved;
  std::shared_ptr<const void> _tracking = std::make_shared<int>();
};

}  // namespace tamrik
