#include "runtime/simulation/lockstep/game/ts_launcher.h"

#include "platform/base/log.h"
#include "platform/engine/time.h"
#include "runtime/core/timers/timer_manager.h"
#include "runtime/simulation/lockstep/game/stats_overlay.h"
#include "runtime/simulation/physics/components/ts_collision.h"
#include "runtime/simulation/shared/state_tracker.h"
#include "runtime/simulation/shared/ts_random.h"

namespace tamrik {

using engine::SceneObject;

void TSLauncher::OnInit(std::shared_ptr<LockstepConfig> config) {
  instance = std::static_pointer_cast<TSLauncher>(Shared(*this));
  if (config) SetCustomConfig(std::move(config));
  if (!customConfig) return LogWarning("请传入配置信息 !!!");

  lockedTimeStep = customConfig->lockedTimeStep;
  TSRandom::Init();
  if (customConfig->physics2DEnabled || customConfig->physics3DEnabled) {
    const auto world = PhysicsManager::New(*customConfig);
    world->lockedTimeStep = lockedTimeStep;
    world->Init();
  }
  StateTracker::AddField(_tracking, time);
  ReplayRecord::replayMode = ReplayMode::RECORD_REPLAY;
}

void TSLauncher::SetCustomConfig(std::shared_ptr<LockstepConfig> config) {
  if (!config) return;
  customConfig = std::move(config);
  LayerCollisionMatrix::Use(customConfig);
}

void TSLauncher::CreateEngine() {
  if (lockstep) throw Error("the lockstep game has started already");
  communicator = std::make_shared<TSCommunicator>();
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
            if (each.owner && each.owner == localId) each.OnSyncedStartLocalPlayer();
          },
          true);
    }
  };
  callbacks.gamePaused = event(&SyncedBehaviour::OnGamePaused, false);
  callbacks.gameResumed = event(&SyncedBehaviour::OnGameUnPaused, false);
  callbacks.gameEnded = event(&SyncedBehaviour::OnGameEnded, false);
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

bool TSLauncher::OnStart(const std::vector<TSEntityInfo>& infos, SceneObject* parent) {
  if (infos.empty()) {
    LogWarning("请传入玩家信息 !!!");
    return false;
  }
  if (!customConfig) throw Error("the launcher has no configuration: call OnInit first");
  CreateEngine();
  LoadReplayRecord();
  if (lockstep->GetReplayMode() != ReplayMode::LOAD_REPLAY) {
    for (const TSEntityInfo& info : infos) AddPlayer(info.byteId, info.name, info.isLocal);
  }

  for (const auto& object : engine::Scene::Current().ActiveObjects()) {
    for (const auto& behaviour : object->GetComponents<SyncedBehaviour>()) {
      generalBehaviours.push_back(Wrap(*behaviour));
    }
  }
  InstantiatePlayers(parent);
  AssignOwners(generalBehaviours, false);

  // The world outlives the game, so it holds the launcher weakly.
  if (PhysicsManager::instance) {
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

void TSLauncher::AddPlayer(int id, std::string name, bool isLocal) {
  if (id < 0 || id > 255) throw Error("a player id must be from 0 to 255, not {}", id);
  if (lockstep) lockstep->AddPlayer(static_cast<PlayerId>(id), std::move(name), isLocal);
}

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

void TSLauncher::AdvanceOnce() {
  tsDeltaTime = 0;
  scheduler->Update();
  lockstep->Update();
}

void TSLauncher::CleanUp() {
  StateTracker::CleanUp();
  if (const auto launcher = Instance()) {
    if (launcher->communicator) launcher->communicator->CleanUp();
    ReplayRecord::ReplayRecordSave.Remove(launcher->_recordSaved);
    if (PhysicsManager::instance) {
      PhysicsManager::instance->bodyRemoved.Remove(launcher->_bodyRemoved);
      PhysicsManager::instance->contactDelivered.Remove(launcher->_contactDelivered);
    }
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

void TSLauncher::OnDestroy() {
  if (instance.Lock().get() == this) CleanUp();
}

TSLauncher* TSLauncher::Running() {
  const auto launcher = Instance();
  return launcher && launcher->lockstep ? launcher.get() : nullptr;
}

}  // namespace tamrik
