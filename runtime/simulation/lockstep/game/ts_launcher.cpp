/*
 * Runs one lockstep game over the scene's synchronised behaviours. OnInit stores the configuration
 * and builds the physics world; OnStart then creates the engine, loads a waiting record, adds
 * players and sorts behaviours into a general list and one list per player. FixedUpdate gathers
 * time and advances the engine, which calls back into OnLocalInput and OnStepUpdate, and these run
 * the scripts. Behaviours made during play wait in a queue and join the lists when a step ends.
 * Scripts use the static methods, which reach the current launcher and mostly do nothing or return
 * a default without a game.
 */
#include "runtime/simulation/lockstep/game/ts_launcher.h"

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time.h"
#include "runtime/core/timers/timer_manager.h"
#include "runtime/scripting/kelto_env.h"
#include "runtime/simulation/lockstep/game/stats_overlay.h"
#include "runtime/simulation/lockstep/game/ts_input.h"
#include "runtime/simulation/physics/components/synced_collider.h"
#include "runtime/simulation/physics/components/ts_collision.h"
#include "runtime/simulation/physics/synced_object.h"
#include "runtime/simulation/shared/state_tracker.h"
#include "runtime/simulation/shared/ts_random.h"

namespace tamrik {

using engine::SceneObject;

// Becomes the current instance before the configuration is checked, so Config() and DeltaTime()
// can be asked even after an early return. A null config keeps one set earlier through
// SetCustomConfig.
void TSLauncher::OnInit(std::shared_ptr<LockstepConfig> config) {
  instance = std::static_pointer_cast<TSLauncher>(Shared(*this));
  if (config) SetCustomConfig(std::move(config));
  if (!customConfig) return LogWarning("请传入配置信息 !!!");

  lockedTimeStep = customConfig->lockedTimeStep;
  TSRandom::Init();
  if (customConfig->physics2DEnabled || customConfig->physics3DEnabled) {
    // CreateEngine passes this world to the engine through PhysicsManager::Current(), so it has to
    // be made before OnStart.
    const auto world = PhysicsManager::New(*customConfig);
    world->lockedTimeStep = lockedTimeStep;
    world->Init();
  }
  StateTracker::AddField(_tracking, time);
  // A LoadReplay made between here and OnStart changes the mode again, and LoadReplayRecord then
  // acts on it.
  ReplayRecord::replayMode = ReplayMode::RECORD_REPLAY;
}

// The collision matrix shares the same configuration object. The step length is not taken here:
// OnInit copies it into lockedTimeStep.
void TSLauncher::SetCustomConfig(std::shared_ptr<LockstepConfig> config) {
  if (!config) return;
  customConfig = std::move(config);
  LayerCollisionMatrix::Use(customConfig);
}

// Throws before anything has changed if an engine exists; CleanUp has to drop the old one first.
void TSLauncher::CreateEngine() {
  if (lockstep) throw Error("the lockstep game has started already");
  communicator = std::make_shared<TSCommunicator>();
  // The save event is static and outlives the game, so the handler holds the communicator weakly.
  // It is kept in a member because Remove finds a handler by comparing it, and CleanUp needs the
  // same one.
  _recordSaved = [weak = std::weak_ptr(communicator)](const std::string& record, int players,
                                                      int tick) {
    if (const auto live = weak.lock()) live->OnReplayRecordSave(record, players, tick);
  };
  ReplayRecord::ReplayRecordSave.Add(_recordSaved);

  const LockstepConfig& config = *customConfig;
  const bool hasPhysics = config.physics2DEnabled || config.physics3DEnabled;
  lockstep = AbstractLockstep::Create(
      {{config.syncWindow, config.rollbackWindow, config.panicWindow, config.snapshotWindwow},
       communicator,
       hasPhysics ? PhysicsManager::Current() : nullptr,
       EngineCallbacks()});
  if (config.showStats) Owner().GetOrAddComponent<StatsOverlay>()->lockstep = lockstep;
  scheduler = std::make_unique<SyncedScheduler>([] { return Time(); });
}

// The launcher holds the engine and the engine holds these callbacks, so a strong pointer in them
// would form a cycle. Each callback locks a weak pointer instead and does nothing once the
// launcher is gone.
LockstepCallbacks TSLauncher::EngineCallbacks() {
  const auto self = [weak = std::weak_ptr(std::static_pointer_cast<TSLauncher>(Shared(*this)))] {
    return weak.lock();
  };
  LockstepCallbacks callbacks;
  const auto event = [&](void (SyncedBehaviour::*call)(), bool startQueued) {
    return Action([self, call, startQueued] {
      if (const auto launcher = self())
        launcher->OnGameEvent([call](SyncedBehaviour& each) { (each.*call)(); }, startQueued);
    });
  };
  callbacks.gameStarted = [self] {
    if (const auto launcher = self()) {
      launcher->OnGameEvent(
          [localId = launcher->LocalInfo()](SyncedBehaviour& each) {
            each.OnSyncedStart();
            // The comparison is by pointer, which works because owners are handed out as the
            // players' own info objects. The null test matters when there is no local player: an
            // unowned behaviour would otherwise equal the null localId.
            if (each.owner && each.owner == localId) each.OnSyncedStartLocalPlayer();
          },
          true);
    }
  };
  callbacks.gamePaused = event(&SyncedBehaviour::OnGamePaused, false);
  callbacks.gameResumed = event(&SyncedBehaviour::OnGameUnPaused, false);
  callbacks.gameEnded = event(&SyncedBehaviour::OnGameEnded, false);
  // Goes straight to the behaviours, without the scheduler update that OnGameEvent adds; the queue
  // is left for the next step.
  callbacks.playerDisconnected = [self](PlayerId id) {
    if (const auto launcher = self())
      launcher->ForEachBehaviour([id](SyncedBehaviour& each) { each.OnPlayerDisconnection(id); });
  };
  callbacks.stepUpdate = [self](const std::vector<PlayerInput>& inputs) {
    if (const auto launcher = self()) launcher->OnStepUpdate(inputs);
  };
  callbacks.localInput = [self](PlayerId owner, InputData& input) {
    if (const auto launcher = self()) launcher->OnLocalInput(owner, input);
  };
  return callbacks;
}

// Returns false for an empty player list but throws without a configuration. The order matters:
// the record and the players need the engine, and the objects made per player need the player
// list.
bool TSLauncher::OnStart(const std::vector<TSEntityInfo>& infos, SceneObject* parent) {
  if (infos.empty()) {
    LogWarning("请传入玩家信息 !!!");
    return false;
  }
  if (!customConfig) throw Error("the launcher has no configuration: call OnInit first");
  CreateEngine();
  LoadReplayRecord();
  // When a record is being replayed, the given infos are not added as players.
  if (lockstep->GetReplayMode() != ReplayMode::LOAD_REPLAY) {
    for (const TSEntityInfo& info : infos) AddPlayer(info.byteId, info.name, info.isLocal);
  }

  // Gathered before InstantiatePlayers, since the players' objects are active in the scene
  // afterwards and their behaviours would land in the general list as well as in their owner's.
  for (const auto& object : engine::Scene::Current().ActiveObjects()) {
    for (const auto& behaviour : object->GetComponents<SyncedBehaviour>()) {
      generalBehaviours.push_back(Wrap(*behaviour));
    }
  }
  InstantiatePlayers(parent);
  AssignOwners(generalBehaviours, false);

  // The world outlives the game, so it holds the launcher weakly.
  if (PhysicsManager::instance) {
    // Drops an object's behaviours from the launcher's lists when its body leaves the world. The
    // member lets CleanUp remove this very handler.
    _bodyRemoved = [weak = weak_from_this()](SceneObject& object) {
      if (const auto self = std::static_pointer_cast<TSLauncher>(weak.lock())) {
        self->ForgetBehavioursOf(object);
      }
    };
    PhysicsManager::instance->bodyRemoved.Add(_bodyRemoved);
    PhysicsManager::instance->contactDelivered.Add(_contactDelivered);
  }
  startState = StartState::BEHAVIOR_INITIALIZED;
  return true;
}

// Both lists are checked before the templates are appended, so a call that returns false leaves
// playerTemplates as it was.
bool TSLauncher::OnStart(const std::vector<TSEntityInfo>& infos,
                         const std::vector<Ref<SceneObject>>& templates, SceneObject* parent) {
  if (infos.empty() || templates.empty()) {
    LogWarning("请传入玩家信息 !!!");
    return false;
  }
  AddPlayerTemplates(templates);
  return OnStart(infos, parent);
}

void TSLauncher::AddPlayerTemplates(const std::vector<Ref<SceneObject>>& templates) {
  playerTemplates.insert(playerTemplates.end(), templates.begin(), templates.end());
}

// The range is checked even without a game; a valid id is then silently ignored.
void TSLauncher::AddPlayer(int id, std::string name, bool isLocal) {
  if (id < 0 || id > 255) throw Error("a player id must be from 0 to 255, not {}", id);
  if (lockstep) lockstep->AddPlayer(static_cast<PlayerId>(id), std::move(name), isLocal);
}

// Delays the start by one frame: the first Update after OnStart only moves to FIRST_UPDATE, the
// second runs the simulation, and later ones change nothing.
void TSLauncher::Update() {
  if (!lockstep) return;
  if (startState == StartState::BEHAVIOR_INITIALIZED) {
    startState = StartState::FIRST_UPDATE;
  } else if (startState == StartState::FIRST_UPDATE) {
    lockstep->RunSimulation(true);
    startState = StartState::STARTED;
  }
}

void TSLauncher::FixedUpdate() {
  if (!lockstep || lockstep->GetReplayMode() == ReplayMode::ROLLBACK_REPLAY) return;
  tsDeltaTime += fixed::Fixed::FromFloat(engine::Time::Delta());
  if (tsDeltaTime < lockedTimeStep - fixed::Fixed::FromFloat(JitterTimeFactor)) return;
  AdvanceOnce();
}

// The gathered time is set to zero, not reduced by one step, so any excess is dropped and a long
// frame still gives one advance. Catching up is left to FastForward. Coroutines move on before the
// engine does.
void TSLauncher::AdvanceOnce() {
  tsDeltaTime = 0;
  scheduler->Update();
  lockstep->Update();
}

// Takes the handlers off the static event and the world while the members still hold them, then
// forgets the game. The instance is cleared last because everything before it is reached through
// it.
void TSLauncher::CleanUp() {
  StateTracker::CleanUp();
  if (const auto launcher = Instance()) {
    if (launcher->communicator) launcher->communicator->CleanUp();
    ReplayRecord::ReplayRecordSave.Remove(launcher->_recordSaved);
    if (PhysicsManager::instance) {
      PhysicsManager::instance->bodyRemoved.Remove(launcher->_bodyRemoved);
      PhysicsManager::instance->contactDelivered.Remove(launcher->_contactDelivered);
    }
    // The timer is identified by its callback, so it has to be cleared before the member becomes
    // null.
    if (launcher->fastIntervalTimer) {
      if (const auto timers = TimerManager::Existing())
        timers->clearTimer(launcher->fastIntervalTimer);
      launcher->fastIntervalTimer = nullptr;
    }
    launcher->ForgetGame();
  }
  instance = nullptr;
}

// So that `OnInit` and `OnStart` can begin another.
void TSLauncher::ForgetGame() {
  // Without an engine Running() returns null, and CreateEngine accepts a new start.
  lockstep = nullptr;
  communicator = nullptr;
  scheduler = nullptr;
  generalBehaviours.clear();
  mapBehaviorToManagedBehavior.clear();
  behaviorsByPlayer.clear();
  queuedBehaviours.clear();
  gameOjectsSafeMap.clear();
  startState = StartState::BEHAVIOR_INITIALIZED;
  time = tsDeltaTime = fixed::Fixed();
}

// A newer launcher may have become the instance in its OnInit; destroying an older one must not
// tear down the newer one's game.
void TSLauncher::OnDestroy() {
  if (instance.Lock().get() == this) CleanUp();
}

// Only the engine's presence is tested, so a paused or ended simulation still counts as running.
// The pointer does not own the launcher and is meant for use within the call.
TSLauncher* TSLauncher::Running() {
  const auto launcher = Instance();
  return launcher && launcher->lockstep ? launcher.get() : nullptr;
}

// How the launcher finds, owns, makes and removes synchronised behaviours and their objects.

std::shared_ptr<ManagedBehaviour> TSLauncher::Wrap(SyncedBehaviour& behaviour) {
  // The owners are copied as they are now; AssignOwners refreshes them once it has chosen a list.
  auto managed = std::make_shared<ManagedBehaviour>();
  managed->behaviour = &behaviour;
  managed->owner = behaviour.owner;
  managed->localOwner = behaviour.localOwner;
  // SyncedDisableBehaviour and ForgetBehavioursOf find a behaviour's record through this map, so a
  // behaviour that was never wrapped is skipped by both.
  mapBehaviorToManagedBehavior[&behaviour] = managed;
  return managed;
}

// Makes one copy of each template for each player, and every behaviour in its hierarchy belongs to
// that player. Templates that no longer exist are skipped.
void TSLauncher::InstantiatePlayers(SceneObject* parent) {
  behaviorsByPlayer.clear();
  const int playerCount = static_cast<int>(lockstep->Players().All().size());
  for (const auto& [id, player] : lockstep->Players().All()) {
    // The list is created even if no template yields a behaviour, because AssignOwners accepts
    // only players that have an entry here.
    ManagedList& owned = behaviorsByPlayer[id];
    // Loops over a copy, so templates added while objects are being made cannot invalidate the
    // iteration.
    for (const Ref<SceneObject>& original : std::vector(playerTemplates)) {
      const auto pattern = original.Lock();
      if (!pattern) continue;
      const Pose3D pose = ScenePose(*pattern);
      const auto object = InstantiateAt(*pattern, pose.position, pose.rotation);
      if (parent) object->GetTransform().SetParent(&parent->GetTransform());
      InitializeSceneObject(*object, pose.position, pose.rotation);
      for (const auto& part : object->Hierarchy()) {
        for (const auto& behaviour : part->GetComponents<SyncedBehaviour>()) {
          behaviour->owner = player.info;
          behaviour->ownerIndex = id;
          behaviour->localOwner = LocalInfo();
          behaviour->numberOfPlayers = playerCount;
          owned.push_back(Wrap(*behaviour));
        }
      }
    }
  }
}

// Moves behaviours from the general list to their owner's list. With realOwnerIds the owner's id
// decides; otherwise ownerIndex does, and an index from 1 up to the player count is read as a
// position. If the players come in the order 3, 5, 9, index 1 becomes id 5, while index 9 is no
// position and is matched as an id. A behaviour without a matching player gets index -1 and stays
// general.
void TSLauncher::AssignOwners(ManagedList& behaviours, bool realOwnerIds) {
  const auto& players = lockstep->Players().All();
  const int playerCount = static_cast<int>(players.size());
  // Loops over a copy, since OnStart passes generalBehaviours itself and the body erases from it.
  for (const auto& managed : ManagedList(behaviours)) {
    const auto behaviour = managed->behaviour.Lock();
    if (!behaviour) continue;
    int index = behaviour->ownerIndex;
    if (realOwnerIds) {
      index = behaviour->owner ? behaviour->owner->id : -1;
    } else if (index >= 1 && index < playerCount) {
      index = std::next(players.begin(), index)->first;
    }
    const auto owned =
        index >= 0 ? behaviorsByPlayer.find(static_cast<PlayerId>(index)) : behaviorsByPlayer.end();
    if (owned != behaviorsByPlayer.end()) {
      behaviour->owner = PlayerInfo(owned->first);
      behaviour->ownerIndex = owned->first;
      owned->second.push_back(managed);
      // A behaviour left in both lists would be updated twice in a step.
      std::erase(generalBehaviours, managed);
    } else {
      behaviour->ownerIndex = -1;
    }
    behaviour->localOwner = LocalInfo();
    behaviour->numberOfPlayers = playerCount;
    managed->owner = behaviour->owner;
    managed->localOwner = behaviour->localOwner;
  }
}

void TSLauncher::StartQueuedBehaviours() {
  if (queuedBehaviours.empty()) return;
  // The queue is emptied first, so behaviours registered by an OnSyncedStart wait for the next
  // call instead of changing the list being walked.
  ManagedList queued = std::exchange(queuedBehaviours, {});
  // All of them enter the general list first; AssignOwners then takes out those that have a
  // player.
  generalBehaviours.insert(generalBehaviours.end(), queued.begin(), queued.end());
  AssignOwners(queued, true);
  for (const auto& managed : queued) {
    if (const auto behaviour = managed->Live()) behaviour->OnSyncedStart();
  }
}

// Clears the queue too, so that a behaviour removed before its start is not started later.
void TSLauncher::ForgetBehavioursOf(SceneObject& object) {
  for (const auto& part : object.Hierarchy()) {
    for (const auto& behaviour : part->GetComponents<SyncedBehaviour>()) {
      const auto managed = mapBehaviorToManagedBehavior.find(behaviour.get());
      if (managed == mapBehaviorToManagedBehavior.end()) continue;
      std::erase(queuedBehaviours, managed->second);
      std::erase(generalBehaviours, managed->second);
      for (auto& [id, owned] : behaviorsByPlayer) std::erase(owned, managed->second);
    }
  }
}

// Null for an unknown id. Needs an engine, as does LocalInfo, which returns null without a local
// player.
std::shared_ptr<TSPlayerInfo> TSLauncher::PlayerInfo(PlayerId id) const {
  const auto& players = lockstep->Players().All();
  const auto found = players.find(id);
  return found == players.end() ? nullptr : found->second.info;
}

std::shared_ptr<TSPlayerInfo> TSLauncher::LocalInfo() const {
  const TSPlayer* local = lockstep->Players().Local();
  return local ? local->info : nullptr;
}

// Makes a copy, or adopts the object itself if isNeedInstantiate is false, and queues its
// behaviours, so their OnSyncedStart comes when the queue is next started. Returns null without a
// game.
std::shared_ptr<SceneObject> TSLauncher::SyncedInstantiate(SceneObject& original,
                                                           const fixed::Vector3& position,
                                                           const fixed::Quaternion& rotation,
                                                           bool isNeedInstantiate) {
  TSLauncher* launcher = Running();
  if (!launcher) return nullptr;
  const auto object =
      isNeedInstantiate ? InstantiateAt(original, position, rotation) : Shared(original);
  if (launcher->lockstep->GetReplayMode() != ReplayMode::LOAD_REPLAY) {
    // The key has to match the one in ForgetObjectsOfRepeatedTick. With SimulatedTick() at 41 the
    // object is filed under 42, and if a rollback leads to tick 42 being run again, it is found
    // there and destroyed before scripts make it anew.
    launcher->gameOjectsSafeMap[launcher->lockstep->SimulatedTick() + 1].push_back(object);
  }
  for (const auto& part : object->Hierarchy()) {
    for (const auto& behaviour : part->GetComponents<SyncedBehaviour>()) {
      // An owner the behaviour already has is kept, and its id later decides which player's list
      // it joins.
      if (!behaviour->owner) behaviour->owner = std::make_shared<TSPlayerInfo>();
      launcher->queuedBehaviours.push_back(launcher->Wrap(*behaviour));
    }
  }
  launcher->InitializeSceneObject(*object, position, rotation);
  return object;
}

// For an object that is already in place: its behaviours are queued, but it is neither set up for
// physics nor filed for removal on a repeated tick.
void TSLauncher::SyncedUpdateBehaviour(SceneObject& object) {
  TSLauncher* launcher = Running();
  if (!launcher) return;
  for (const auto& part : object.Hierarchy()) {
    for (const auto& behaviour : part->GetComponents<SyncedBehaviour>()) {
      launcher->queuedBehaviours.push_back(launcher->Wrap(*behaviour));
    }
  }
}

// Queues this one behaviour and leaves others on the same object alone.
void TSLauncher::RegisterSyncBehaviour(SyncedBehaviour& behaviour) {
  if (TSLauncher* launcher = Running()) {
    launcher->queuedBehaviours.push_back(launcher->Wrap(behaviour));
  }
}

// Disables the behaviours and takes the bodies out of the world. The objects are not destroyed:
// parts with a collider become inactive, and other parts are not touched.
void TSLauncher::SyncedDestroy(SceneObject& object) {
  if (!Running()) return;
  SyncedDisableBehaviour(object);
  for (const auto& part : object.Hierarchy()) {
    for (const auto& collider : part->GetComponents<SyncedCollider>()) DestroyBody(*collider);
  }
}

// Marks the records instead of erasing them, so it can be called from a behaviour while the lists
// are being walked.
void TSLauncher::SyncedDisableBehaviour(SceneObject& object) {
  const auto launcher = Instance();
  if (!launcher) return;
  for (const auto& part : object.Hierarchy()) {
    for (const auto& behaviour : part->GetComponents<SyncedBehaviour>()) {
      const auto managed = launcher->mapBehaviorToManagedBehavior.find(behaviour.get());
      if (managed != launcher->mapBehaviorToManagedBehavior.end()) managed->second->disabled = true;
    }
  }
}

// Removes the bodies of the player's objects; the player stays in the engine, which DropPlayer
// deals with. Only colliders on the behaviour's own object are looked at, not those on its
// children.
void TSLauncher::RemovePlayer(int playerId) {
  TSLauncher* launcher = Running();
  if (!launcher || playerId < 0 || playerId > 255) return;
  const auto owned = launcher->behaviorsByPlayer.find(static_cast<PlayerId>(playerId));
  if (owned == launcher->behaviorsByPlayer.end()) return;
  // Removing a body can lead back to ForgetBehavioursOf, which erases from this same list, so the
  // loop needs a copy.
  for (const auto& managed : ManagedList(owned->second)) {
    const auto behaviour = managed->behaviour.Lock();
    if (!behaviour) continue;
    for (const auto& collider : behaviour->Owner().GetComponents<SyncedCollider>()) {
      if (collider->HasBody()) DestroyBody(*collider);
    }
  }
}

// The object is made inactive even if it has no body or there is no world.
void TSLauncher::DestroyBody(SyncedCollider& collider) {
  collider.Owner().SetActive(false);
  if (PhysicsManager::instance && collider.HasBody())
    PhysicsManager::instance->RemoveBody(collider);
}

// Passes on a null world if none exists.
void TSLauncher::InitializeSceneObject(SceneObject& object, const fixed::Vector3& position,
                                       const fixed::Quaternion& rotation) {
  InitializeSyncedObject(object, PhysicsManager::instance.get(), position, rotation);
}

// How the launcher drives its behaviours from the engine's callbacks.

namespace {

/// By copy: a callback may register or drop behaviours.
ManagedList Snapshot(const ManagedList& list) { return list; }

}  // namespace

// Runs one tick in a fixed order: the clock, OnPreSyncedUpdate for all, OnSyncedUpdate for all,
// then the queue. In both passes general behaviours come first, then the players' in the order of
// the inputs. A player without an input in this step is not run.
void TSLauncher::OnStepUpdate(const std::vector<PlayerInput>& inputs) {
  // Moved first, so scripts see the time at the end of the step: in the first one Time() equals
  // one step, not zero.
  time += lockedTimeStep;
  // SyncedInstantiate files no objects while a record is replayed, so there is nothing to forget
  // then.
  if (lockstep->GetReplayMode() != ReplayMode::LOAD_REPLAY) ForgetObjectsOfRepeatedTick();

  // Scripts see an empty AllInputs() throughout the OnPreSyncedUpdate pass.
  TSInput::allInputs.clear();
  for (const auto& managed : Snapshot(generalBehaviours)) {
    RunAndAdvance(managed, &SyncedBehaviour::OnPreSyncedUpdate);
  }
  for (const PlayerInput& input : inputs) {
    const auto owned = behaviorsByPlayer.find(input.ownerId);
    if (owned == behaviorsByPlayer.end()) continue;
    for (const auto& managed : Snapshot(owned->second)) {
      RunAndAdvance(managed, &SyncedBehaviour::OnPreSyncedUpdate);
    }
  }

  TSInput::allInputs = inputs;
  TSInput::simulationInput = nullptr;
  // The pointer refers to an element of the caller's vector and must not outlast the step, even if
  // a script throws.
  const ScopeExit clear([] { TSInput::simulationInput = nullptr; });
  for (const auto& managed : Snapshot(generalBehaviours)) {
    RunAndAdvance(managed, &SyncedBehaviour::OnSyncedUpdate);
  }
  for (const PlayerInput& input : inputs) {
    const auto owned = behaviorsByPlayer.find(input.ownerId);
    if (owned == behaviorsByPlayer.end()) continue;
    TSInput::simulationInput = &input;
    for (const auto& managed : Snapshot(owned->second)) {
      RunAndAdvance(managed, &SyncedBehaviour::OnSyncedUpdate);
    }
    TSInput::simulationInput = nullptr;
  }
  // Comes after both passes, so an object made in this step gets its first OnSyncedUpdate in the
  // next one.
  StartQueuedBehaviours();
}

// Objects made in an earlier run of this tick would otherwise be there twice.
void TSLauncher::ForgetObjectsOfRepeatedTick() {
  const auto repeated = gameOjectsSafeMap.find(lockstep->SimulatedTick() + 1);
  if (repeated != gameOjectsSafeMap.end()) {
    // The list is emptied before anything is destroyed, so objects filed under this tick during
    // the new run start from a clean entry.
    for (const Ref<engine::SceneObject>& object : std::exchange(repeated->second, {})) {
      if (const auto live = object.Lock()) {
        live->SetActive(false);
        engine::Destroy(*live);
      }
    }
  }
  // Drops only the bookkeeping for that tick; its objects stay in the scene. Erasing an absent key
  // does nothing.
  gameOjectsSafeMap.erase(lockstep->LastSafeTick());
}

// Coroutines advance after each behaviour that runs, not once a step. The number of updates thus
// depends on how many behaviours are live, which has to be equal for all peers if their coroutines
// are to agree.
void TSLauncher::RunAndAdvance(const std::shared_ptr<ManagedBehaviour>& managed,
                               void (SyncedBehaviour::*callback)()) {
  if (const auto behaviour = managed->Live()) {
    ((*behaviour).*callback)();
    scheduler->Update();
  }
}

// Asks only the owner's behaviours; those in the general list never contribute input. The guard
// closes the record on the early return and on an exception too, after which TSInput::Set fails
// again.
void TSLauncher::OnLocalInput(PlayerId owner, InputData& input) {
  TSInput::currentInput = &input;
  const ScopeExit clear([] { TSInput::currentInput = nullptr; });
  const auto owned = behaviorsByPlayer.find(owner);
  if (owned == behaviorsByPlayer.end()) return;
  for (const auto& managed : Snapshot(owned->second)) {
    if (const auto behaviour = managed->Live()) behaviour->OnSyncedInput();
  }
}

// Only the game's start passes startQueued as true; behaviours queued during a pause, resume or
// end event wait for the next step.
void TSLauncher::OnGameEvent(const std::function<void(SyncedBehaviour&)>& forward,
                             bool startQueued) {
  ForEachBehaviour(forward);
  scheduler->Update();
  if (startQueued) StartQueuedBehaviours();
}

// Walks copies, as a call may register or remove behaviours. Live() is asked right before each
// call, so it reflects what earlier calls have done.
void TSLauncher::ForEachBehaviour(const std::function<void(SyncedBehaviour&)>& call) {
  for (const auto& managed : Snapshot(generalBehaviours)) {
    if (const auto behaviour = managed->Live()) call(*behaviour);
  }
  for (const auto& [id, owned] : std::map(behaviorsByPlayer)) {
    for (const auto& managed : owned) {
      if (const auto behaviour = managed->Live()) call(*behaviour);
    }
  }
}

// How the launcher loads records, goes back to them and catches up.

void TSLauncher::LoadReplayRecord() {
  // Runs from OnStart for a record given beforehand, and from LoadReplay during a game. Both the
  // static mode and replayContext must be set first; otherwise it returns without touching the
  // engine.
  const ReplayMode mode = ReplayRecord::replayMode;
  if (mode != ReplayMode::LOAD_REPLAY && mode != ReplayMode::ROLLBACK_REPLAY) return;
  if (replayContext.Length < 1) return;
  const auto record = ReplayRecord::GetReplayRecord(replayContext.Bytes());
  if (!record) return LogInfo("Replay Record can't be loaded");

  lockstep->SetReplayRecord(record);
  if (mode == ReplayMode::ROLLBACK_REPLAY) {
    lockstep->SetReplayMode(ReplayMode::ROLLBACK_REPLAY);
  } else {
    lockstep->ReplayGame();
  }
  // The engine has its own mode by now. Resetting the static one keeps the next OnStart from
  // loading the same bytes again.
  ReplayRecord::replayMode = ReplayMode::RECORD_REPLAY;
}

// Before OnStart this only stores the bytes and the mode, and CreateEngine's successor step in
// OnStart loads them; with an engine present they are loaded at once.
void TSLauncher::LoadReplay(const TSByteBuffer& content, bool isReplay) {
  const auto launcher = Instance();
  if (!launcher) return;
  PhysicsManager::Current()->UpdateStep();
  ReplayRecord::replayMode = isReplay ? ReplayMode::LOAD_REPLAY : ReplayMode::ROLLBACK_REPLAY;
  launcher->replayContext = content;
  if (launcher->lockstep) launcher->LoadReplayRecord();
}

// Turns a JSON array into raw bytes: "[72, 105]" becomes the two bytes of "Hi", while 256, -1 or
// 1.5 throws. Everything is converted before LoadReplay is called, so bad content leaves the game
// as it was.
void TSLauncher::LoadSnapshot(std::string_view content, bool isReplay) {
  const Json numbers = ParseJson(content);
  if (!numbers.is_array()) throw Error("a snapshot must be a JSON array of bytes");
  std::string bytes;
  for (const Json& number : numbers) {
    if (!number.is_number_integer() || number < 0 || number > 255) {
      throw Error("a snapshot holds only numbers from 0 to 255, not {}", number.dump());
    }
    bytes += static_cast<char>(number.get<int>());
  }
  LoadReplay(TSByteBuffer(std::move(bytes)), isReplay);
}

// The clock is recomputed after going back: with a step of 0.05 and SimulatedTick() at 19, twenty
// steps have run and time becomes 1.0.
void TSLauncher::RollbackTick(int tick) {
  TSLauncher* launcher = Running();
  if (!launcher) return;
  try {
    launcher->lockstep->RollbackTick(tick);
    // The record does not hold it, and the ticks it has seen tell it.
    launcher->time = launcher->lockedTimeStep * (launcher->lockstep->SimulatedTick() + 1);
  } catch (const Error& failure) {
    LogInfo("Use Snapshot is Error, Re Start.");
    LogInfo("{}", failure.what());
    // The failure is not passed to the caller. The simulation stops, and the scripts learn of it
    // through the check event.
    launcher->lockstep->PauseSimulation();
    launcher->communicator->OnCheckStepEvent(CheckState::CannotGoOn);
  }
}

// Starts catching up only when the gap exceeds both windows together. With windows of 5 and 10 and
// the engine at tick 100, a target of 115 does nothing and 116 starts it.
void TSLauncher::CheckFastForward(int tick) {
  TSLauncher* launcher = Running();
  if (!launcher) return;
  const LockstepConfig& config = *launcher->customConfig;
  if (config.syncWindow + config.rollbackWindow + launcher->lockstep->GetCurTicks() < tick) {
    FastForward(tick);
  }
}

// Advances the engine once per frame interval, without waiting for FixedUpdate to gather time. The
// stored callback also marks a run in progress, so a second call is ignored until it ends.
void TSLauncher::FastForward(int tick) {
  TSLauncher* launcher = Running();
  if (!launcher || launcher->fastIntervalTimer || launcher->lockstep->GetCurTicks() >= tick) return;
  launcher->_fastTick = launcher->lockstep->GetCurTicks();
  launcher->fastIntervalTimer = [weak = launcher->weak_from_this(), tick] {
    const auto self = std::static_pointer_cast<TSLauncher>(weak.lock());
    if (!self || !self->lockstep) return;
    // Counts calls, not the ticks the engine really gained. From 100 to a target of 103 it
    // advances at 100, 101 and 102, and the fourth call clears the timer.
    if (self->_fastTick < tick) {
      self->_isFastStep = true;
      // Resets the flag even if a script throws, so IsFastStep() is true only inside this advance.
      const ScopeExit done([&] { self->_isFastStep = false; });
      self->AdvanceOnce();
    } else {
      TimerManager::Instance().clearTimer(self->fastIntervalTimer);
      self->fastIntervalTimer = nullptr;
    }
    ++self->_fastTick;
  };
  TimerManager::Instance().SetFrameInterval(1, launcher->fastIntervalTimer);
}

// Takes the local data for the tick and feeds it back as if it had arrived from sender 0, without
// using the transport.
void TSLauncher::SendFillFrameData(int tick) {
  TSLauncher* launcher = Running();
  if (!launcher) return;
  const std::string bytes = launcher->lockstep->GetLocalSendData(tick).Encode();
  ReceivedEvent(SEND_CODE, TSByteBuffer(bytes), 0);
}

// The launcher's members that scripts reach without holding it.

namespace {

PlayerId CutToByte(int id) { return static_cast<PlayerId>(id); }

// The local player is recognised by address, so `player` must be the engine's own object and not a
// copy.
TSEntityInfo InfoOf(const TSPlayer& player, const TSPlayer* local) {
  return {player.info->id, player.info->name, &player == local};
}

/// Copies a table, nested ones included, and puts such a copy back into it.
constexpr const char* tableCopier = R"(
  local function copy(t)
    local c = {}
    for k, v in pairs(t) do c[k] = type(v) == 'table' and copy(v) or v end
    return c
  end
  local function restore(t, c)
    for k in pairs(t) do if c[k] == nil then t[k] = nil end end
    for k, v in pairs(c) do
      if type(v) == 'table' then
        local into = type(t[k]) == 'table' and t[k] or {}
        restore(into, v)
        t[k] = into
      else
        t[k] = v
      end
    end
  end
  return {copy = copy, restore = restore})";

}  // namespace

// The handlers belong to the communicator that OnStart creates, so a call made earlier has no
// effect and must be repeated.
void TSLauncher::RegisterCommunicatorListener(TSCommunicator::PingEvent ping,
                                              TSCommunicator::RaiseEvent raise,
                                              TSCommunicator::CheckStepEvent check,
                                              TSCommunicator::SendSnapshotEvent snapshot) {
  TSLauncher* launcher = Running();
  if (!launcher) return;
  launcher->communicator->AddPingEventListener(std::move(ping));
  launcher->communicator->AddRaiseEventListener(std::move(raise));
  launcher->communicator->AddCheckEventListener(std::move(check));
  launcher->communicator->AddSendSnapshotEvent(std::move(snapshot));
}

// Checked before the cast, which would turn 256 into code 0. A bad code throws even without a
// game.
void TSLauncher::ReceivedEvent(int code, const TSByteBuffer& content, int senderId) {
  if (code < 0 || code > 255) throw Error("an event code must be from 0 to 255, not {}", code);
  if (TSLauncher* launcher = Running()) {
    launcher->communicator->ReceivedEvent(static_cast<uint8_t>(code), content, senderId);
  }
}

std::shared_ptr<TSCommunicator> TSLauncher::Communicator() {
  TSLauncher* launcher = Running();
  return launcher ? launcher->communicator : nullptr;
}

// Needs only an initialised launcher, so it works between OnInit and OnStart.
std::shared_ptr<LockstepConfig> TSLauncher::Config() {
  const auto launcher = Instance();
  return launcher ? launcher->customConfig : nullptr;
}

int TSLauncher::GetReplayMode() {
  TSLauncher* launcher = Running();
  return launcher ? static_cast<int>(launcher->lockstep->GetReplayMode()) : 0;
}

void TSLauncher::DropPlayer(int playerId) {
  if (TSLauncher* launcher = Running()) launcher->lockstep->DropPlayer(CutToByte(playerId));
}

void TSLauncher::RepeatPlayer(int playerId, std::string name) {
  if (TSLauncher* launcher = Running()) {
    launcher->lockstep->RepeatPlayer(CutToByte(playerId), std::move(name));
  }
}

void TSLauncher::RunSimulation() {
  if (TSLauncher* launcher = Running()) launcher->lockstep->RunSimulation(false);
}

void TSLauncher::PauseSimulation() {
  if (TSLauncher* launcher = Running()) launcher->lockstep->PauseSimulation();
}

void TSLauncher::EndSimulation() {
  if (TSLauncher* launcher = Running()) launcher->lockstep->EndSimulation();
}

// Checkers are held by the engine, so they can be added only after OnStart has created it.
void TSLauncher::RegisterIsReadyChecker(Callback<bool()> isReady) {
  if (TSLauncher* launcher = Running()) launcher->lockstep->AddReadyChecker(std::move(isReady));
}

void TSLauncher::SyncedStartCoroutine(lua::Table routine) {
  if (TSLauncher* launcher = Running()) launcher->scheduler->Start(std::move(routine));
}

void TSLauncher::UpdateCoroutines() {
  if (TSLauncher* launcher = Running()) launcher->scheduler->Update();
}

// Lets a Lua table take part in saving and restoring state. The table must not contain itself,
// because the copy follows nested tables without end.
void TSLauncher::TrackState(lua::Table table) {
  const auto launcher = Instance();
  lua::State* state = KeltoEnv::GetLuaEnv();
  if (!launcher || !state) throw Error("state can only be tracked once there is a launcher");
  const lua::Table functions(state->Run(tableCopier, "TrackState"));
  const lua::Function copy = functions.GetFunction("copy");
  const lua::Function restore = functions.GetFunction("restore");
  // Saving makes a deep copy and returns a function that puts it back. Restoring refills the same
  // table, removing keys added since, so references that scripts hold to it stay valid.
  StateTracker::AddTracking(launcher->_tracking, [table, copy, restore] {
    const auto saved = copy.Invoke<lua::Table>(table);
    return [table, restore, saved] { restore.Invoke(table, saved); };
  });
}

// Without a game the caller gets a fresh CountInfo instead of null.
std::shared_ptr<CountInfo> TSLauncher::GetCountInfo(std::string_view key) {
  TSLauncher* launcher = Running();
  return launcher ? launcher->lockstep->Stats().Find(key) : std::make_shared<CountInfo>();
}

std::optional<TSEntityInfo> TSLauncher::LocalPlayer() {
  TSLauncher* launcher = Running();
  const TSPlayer* local = launcher ? launcher->lockstep->Players().Local() : nullptr;
  if (!local) return std::nullopt;
  return InfoOf(*local, local);
}

// Dropped players are left out. No value means no game, which differs from an empty list.
std::optional<std::vector<TSEntityInfo>> TSLauncher::Players() {
  TSLauncher* launcher = Running();
  if (!launcher) return std::nullopt;
  std::vector<TSEntityInfo> infos;
  const TSPlayer* local = launcher->lockstep->Players().Local();
  for (const auto& [id, player] : launcher->lockstep->Players().All()) {
    if (!player.IsDropped()) infos.push_back(InfoOf(player, local));
  }
  return infos;
}

// Never negative: a tick below zero is reported as 0, the same as no game. LastSafeTick does
// likewise.
int TSLauncher::Ticks() {
  TSLauncher* launcher = Running();
  return launcher ? std::max(launcher->lockstep->SimulatedTick(), 0) : 0;
}

int TSLauncher::LastSafeTick() {
  TSLauncher* launcher = Running();
  return launcher ? std::max(launcher->lockstep->LastSafeTick(), 0) : 0;
}

fixed::Vector3 TSLauncher::Gravity() {
  const auto launcher = Instance();
  return launcher && launcher->customConfig ? launcher->customConfig->gravity3D : fixed::Vector3();
}

// Zero before OnInit; unlike Time(), it needs no running game.
fixed::Fixed TSLauncher::DeltaTime() {
  const auto launcher = Instance();
  return launcher ? launcher->lockedTimeStep : fixed::Fixed();
}

fixed::Fixed TSLauncher::Time() {
  TSLauncher* launcher = Running();
  return launcher ? launcher->time : fixed::Fixed();
}

bool TSLauncher::IsFastStep() {
  TSLauncher* launcher = Running();
  return launcher && launcher->_isFastStep;
}

}  // namespace tamrik
