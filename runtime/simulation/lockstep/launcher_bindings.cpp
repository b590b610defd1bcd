#include "runtime/simulation/lockstep/launcher_bindings.h"

#include <map>

#include "platform/engine/scene/scene_object.h"
#include "platform/lua/declare.h"
#include "runtime/simulation/lockstep/game/ts_launcher.h"

namespace tamrik {
namespace {

using engine::SceneObject;
using lua::Declare;
using Templates = std::vector<Ref<SceneObject>>;
using Behaviours = std::vector<Ref<SyncedBehaviour>>;

/// What the launcher holds, as scripts see it: the behaviours themselves.
Behaviours Unwrapped(const ManagedList& list) {
  Behaviours behaviours;
  for (const auto& managed : list) behaviours.push_back(managed->behaviour);
  return behaviours;
}

/// What a launcher holds.
void DeclareLauncherState() {
  using T = TSLauncher;
  Declare<T, engine::Component>("FrameSync.TSLauncher")
      .StaticField("JitterTimeFactor", &T::JitterTimeFactor)
      .StaticProperty("Instance", &T::Instance)
      .StaticProperty("instance", &T::Instance)
      .Field("customConfig", &T::customConfig)
      .Field("playerTemplates", &T::playerTemplates)
      .Transient("startState", &T::startState)
      .Transient("lockedTimeStep", &T::lockedTimeStep)
      .Transient("time", &T::time)
      .Transient("tsDeltaTime", &T::tsDeltaTime)
      .Property("lockstep", [](const T& self) { return self.lockstep; })
      .Property("generalBehaviours",
                [](const T& self) { return Unwrapped(self.generalBehaviours); })
      .Property("behaviorsByPlayer",
                [](const T& self) {
                  std::map<int, Behaviours> byPlayer;
                  for (const auto& [id, list] : self.behaviorsByPlayer)
                    byPlayer[id] = Unwrapped(list);
                  return byPlayer;
                })
      .Property("queuedBehaviours", [](const T& self) { return Unwrapped(self.queuedBehaviours); })
      .Property("gameOjectsSafeMap", [](const T& self) { return self.gameOjectsSafeMap; })
      .Property("replayContext", &T::replayContext)
      .Property("communicator", [](const T& self) { return self.communicator; });
}

/// Setting a game up, with its players and its transport.
void DeclareLauncherSetup() {
  using T = TSLauncher;
  lua::Extend<T>()
      .Method("OnInit(config)", &T::OnInit)
      .Method("SetCustomConfig(config)", &T::SetCustomConfig)
      .Method("OnStart(infos, parent)",
              [](T& self, const std::vector<TSEntityInfo>& infos, SceneObject* parent) {
                return self.OnStart(infos, parent);
              })
      .Method("OnStart(infos, templates, parent)",
              [](T& self, const std::vector<TSEntityInfo>& infos, const Templates& templates,
                 SceneObject* parent) { return self.OnStart(infos, templates, parent); })
      .Method("AddPlayerTemplates(templates)", &T::AddPlayerTemplates)
      .Method("AddPlayer(id, name, isLocal)", &T::AddPlayer)
      .Method("InitializeSceneObject(object, position, rotation)", &T::InitializeSceneObject)
      .Static("RegisterCommunicatorListener(ping, raise, check, snapshot)",
              &T::RegisterCommunicatorListener)
      .Static("ReceivedEvent(code, content, senderId)", &T::ReceivedEvent)
      .StaticProperty("Communicator", &T::Communicator)
      .StaticProperty("Config", &T::Config);
}

/// Replays, snapshots and going back or forward in ticks; players that leave or come back; and
/// running, pausing and ending the game.
void DeclareLauncherCourse() {
  using T = TSLauncher;
  lua::Extend<T>()
      .Static("LoadReplay(content, isReplay)", &T::LoadReplay)
      .Static("LoadSnapshot(content, isReplay)", &T::LoadSnapshot)
      .Static("GetReplayMode", &T::GetReplayMode)
      .Static("RollbackTick(tick)", &T::RollbackTick)
      .Static("CheckFastForward(tick)", &T::CheckFastForward)
      .Static("FastForward(tick)", &T::FastForward)
      .Static("SendFillFrameData(tick)", &T::SendFillFrameData)
      .Static("DropPlayer(playerId)", &T::DropPlayer)
      .Static("RepeatPlayer(playerId, name)", &T::RepeatPlayer)
      .Defaults("")
      .Static("RemovePlayer(playerId)", &T::RemovePlayer)
      .Static("RunSimulation", &T::RunSimulation)
      .Static("PauseSimulation", &T::PauseSimulation)
      .Static("EndSimulation", &T::EndSimulation);
}

/// The objects, behaviours and routines of the game, and what it tracks for going back.
void DeclareLauncherObjects() {
  using T = TSLauncher;
  lua::Extend<T>()
      .Static("SyncedInstantiate(template, position, rotation, isNeedInstantiate)",
              &T::SyncedInstantiate)
      .Defaults(true)
      .Static("SyncedInstantiate(template, position, rotation)",
              [](SceneObject& original, fixed::Vector2 position, fixed::Quaternion rotation) {
                return T::SyncedInstantiate(original, {position.x, position.y, 0}, rotation, false);
              })
      .Static("SyncedUpdateBehaviour(object)", &T::SyncedUpdateBehaviour)
      .Static("SyncedDestroy(object)", &T::SyncedDestroy)
      .Static("SyncedDisableBehaviour(object)", &T::SyncedDisableBehaviour)
      .Static("RegisterSyncBehaviour(behaviour)", &T::RegisterSyncBehaviour)
      .Static("RegisterIsReadyChecker(isReady)", &T::RegisterIsReadyChecker)
      .Static("SyncedStartCoroutine(routine)", &T::SyncedStartCoroutine)
      .Static("UpdateCoroutines", &T::UpdateCoroutines)
      .Static("TrackState(table)", &T::TrackState)
      .Static("GetCountInfo(key)", &T::GetCountInfo)
      .Static("CleanUp", &T::CleanUp);
}

/// The players and the clock of the game under way.
void DeclareLauncherClock() {
  using T = TSLauncher;
  lua::Extend<T>()
      .StaticProperty("LocalPlayer", &T::LocalPlayer)
      .StaticProperty("Players", &T::Players)
      .StaticProperty("Ticks", &T::Ticks)
      .StaticProperty("LastSafeTick", &T::LastSafeTick)
      .StaticProperty("Gravity", &T::Gravity)
      .StaticProperty("DeltaTime", &T::DeltaTime)
      .StaticProperty("Time", &T::Time)
      .StaticProperty("IsFastStep", &T::IsFastStep);
}

}  // namespace

void DeclareLockstepLauncher() {
  DeclareLauncherState();
  DeclareLauncherSetup();
  DeclareLauncherCourse();
  DeclareLauncherObjects();
  DeclareLauncherClock();
}

}  // namespace tamrik
