#include "runtime/simulation/lockstep/bindings.h"

#include "runtime/scripting/component/declare_scripted.h"
#include "runtime/simulation/lockstep/game/stats_overlay.h"
#include "runtime/simulation/lockstep/game/ts_input.h"
#include "runtime/simulation/lockstep/game/ts_launcher.h"
#include "runtime/simulation/lockstep/game/ts_lua_behaviour.h"
#include "runtime/simulation/physics/components/ts_collision.h"
#include "runtime/simulation/shared/ts_random.h"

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

void DeclareRecords() {
  Declare<TSPlayerInfo>("FrameSync.TSPlayerInfo")
      .Transient("id", &TSPlayerInfo::id)
      .Transient("name", &TSPlayerInfo::name);
  Declare<TSEntityInfo>("FrameSync.TSEntityInfo")
      .Constructor<>()
      .Constructor<int, std::string, bool>("(byteId, name, isLocal)")
      .Transient("byteId", &TSEntityInfo::byteId)
      .Transient("name", &TSEntityInfo::name)
      .Transient("isLocal", &TSEntityInfo::isLocal);
  Declare<CountInfo>("FrameSync.CountInfo")
      .Constructor<>()
      .Transient("sum", &CountInfo::sum)
      .Transient("count", &CountInfo::count)
      .Method("average", &CountInfo::average)
      .Method("averageFormatted", &CountInfo::averageFormatted);
  lua::DeclareEnum<ReplayMode>("FrameSync.ReplayMode",
                               {{"NO_REPLAY", ReplayMode::NO_REPLAY},
                                {"RECORD_REPLAY", ReplayMode::RECORD_REPLAY},
                                {"LOAD_REPLAY", ReplayMode::LOAD_REPLAY},
                                {"ROLLBACK_REPLAY", ReplayMode::ROLLBACK_REPLAY}});
}

void DeclareInput() {
  using T = TSInput;
  const auto setter = [](auto type) {
    using Type = decltype(type);
    return [](int key, Type value) { T::Set(static_cast<uint8_t>(key), std::move(value)); };
  };
  const auto getter = [](auto type) {
    return [](int key) { return T::Get<decltype(type)>(static_cast<uint8_t>(key)); };
  };
  Declare<T>("FrameSync.TSInput")
      .Static("SetByte(key, value)", setter(uint8_t()))
      .Static("SetInt(key, value)", setter(int32_t()))
      .Static("SetString(key, value)", setter(std::string()))
      .Static("SetNumber(key, value)", setter(fixed::Fixed()))
      .Static("SetVector3(key, value)", setter(fixed::Vector3()))
      .Static("SetVector2(key, value)", setter(fixed::Vector2()))
      .Static("SetBytes(key, value)",
              [](int key, std::string bytes) {
                T::Set(static_cast<uint8_t>(key), InputData::ByteArray{std::move(bytes)});
              })
      .Static("GetByte(key)", getter(uint8_t()))
      .Static("GetInt(key)", getter(int32_t()))
      .Static("GetString(key)", getter(std::string()))
      .Static("GetNumber(key)", getter(fixed::Fixed()))
      .Static("GetVector3(key)", getter(fixed::Vector3()))
      .Static("GetVector2(key)", getter(fixed::Vector2()))
      .Static("GetBytes(key)",
              [](int key) { return T::Get<InputData::ByteArray>(static_cast<uint8_t>(key)).bytes; })
      .StaticProperty("OwnerId", &T::OwnerId);
  Declare<TSRandom>("FrameSync.TSRandom")
      .Static("SetSeed(seed)", &TSRandom::SetSeed)
      .Static("Value", &TSRandom::Value)
      .Static("RangeInt(low, high)", &TSRandom::RangeInt)
      .Static("Range(low, high)", &TSRandom::Range);
}

void DeclareBehaviours() {
  Declare<SyncedBehaviour, engine::Component>("FrameSync.SyncedBehaviour")
      .Transient("numberOfPlayers", &SyncedBehaviour::numberOfPlayers)
      .Field("ownerIndex", &SyncedBehaviour::ownerIndex)
      .Transient("owner", &SyncedBehaviour::owner)
      .Transient("localOwner", &SyncedBehaviour::localOwner);
  DeclareScripted<TSLuaBehaviour, SyncedBehaviour>("FrameSync", "TSLuaBehaviour");
  Declare<StatsOverlay, engine::Component>("FrameSync.StatsOverlay")
      .Property("text", &StatsOverlay::Text);
}

void DeclareCommunicator() {
  using T = TSCommunicator;
  Declare<T>("FrameSync.TSCommunicator")
      .Method("AddPingEventListener(ping)", &T::AddPingEventListener)
      .Method("AddRaiseEventListener(raise)", &T::AddRaiseEventListener)
      .Method("AddCheckEventListener(check)", &T::AddCheckEventListener)
      .Method("AddSendSnapshotEvent(raise)", &T::AddSendSnapshotEvent)
      .Method("RoundTripTime", &T::RoundTripTime)
      .Method("OnRaiseEvent(code, message, reliable, toPlayers)", &T::OnRaiseEvent)
      .Method("OnCheckStepEvent(state)",
              [](T& self, int state) { self.OnCheckStepEvent(static_cast<CheckState>(state)); })
      .Method("ReceivedEvent(code, content, senderId)",
              [](T& self, int code, const TSByteBuffer& content, int senderId) {
                self.ReceivedEvent(static_cast<uint8_t>(code), content, senderId);
              })
      .Method("OnReplayRecordSave(record, numberOfPlayers, tick)", &T::OnReplayRecordSave)
      .Static("SendSnapshot(snapshot, extdata)", &T::SendSnapshot)
      .Method("CleanUp", &T::CleanUp);
}

void DeclareEngine() {
  using T = AbstractLockstep;
  Declare<T>("FrameSync.AbstractLockstep")
      .Method("GetCurTicks", &T::GetCurTicks)
      .Property("ReplayMode", &T::GetReplayMode)
      .Method("SerializerWorld", &T::SerializerWorld);
}

void DeclareLauncher() {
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
      .Property("replayContext", [](const T& self) { return self.replayContext; })
      .Property("communicator", [](const T& self) { return self.communicator; })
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
      .StaticProperty("Config", &T::Config)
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
      .Static("EndSimulation", &T::EndSimulation)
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
      .Static("CleanUp", &T::CleanUp)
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

void DeclareLockstepTypes() {
  DeclareRecords();
  DeclareInput();
  DeclareBehaviours();
  DeclareCommunicator();
  DeclareEngine();
  DeclareLauncher();
}

}  // namespace tamrik
