#include "runtime/simulation/lockstep/bindings.h"

#include "runtime/scripting/component/declare_scripted.h"
#include "runtime/simulation/lockstep/game/stats_overlay.h"
#include "runtime/simulation/lockstep/game/ts_input.h"
#include "runtime/simulation/lockstep/game/ts_launcher.h"
#include "runtime/simulation/lockstep/game/ts_lua_behaviour.h"
#include "runtime/simulation/lockstep/launcher_bindings.h"
#include "runtime/simulation/physics/components/ts_collision.h"
#include "runtime/simulation/shared/ts_random.h"

namespace tamrik {
namespace {

using lua::Declare;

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
  DeclareScripted<TSLuaBehaviour, SyncedBehaviour>("FrameSync", "TSLuaBehaviour")
      .DescribeType(
          "The synchronised twin of `LuaBehaviour`: the functions of its table get the table and "
          "nil for `Awake`, `Start`, `Update`, `FixedUpdate`, `LateUpdate`, `OnEnable`, "
          "`OnDisable`, `OnDestroy`; the lockstep launcher's `OnSyncedStart`, "
          "`OnSyncedStartLocalPlayer`, `OnGamePaused`, `OnGameUnPaused`, `OnGameEnded`, "
          "`OnPreSyncedUpdate`, `OnSyncedUpdate`, `OnSyncedInput`, and `OnPlayerDisconnection` "
          "(the player's id); and, under either launcher, `OnSyncedCollisionEnter`, "
          "`OnSyncedCollisionStay`, `OnSyncedCollisionExit`, `OnSyncedTriggerEnter`, "
          "`OnSyncedTriggerStay` and `OnSyncedTriggerExit` with a `TSCollision` or `TSCollision2D` "
          "whose `gameObject` is the other object. The physics launcher calls only the contact "
          "functions: it drives no synchronised start or step. `OnDrawGizmos` gets the table "
          "alone. Its table holds it as `tsLuaBehaviour`.");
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

}  // namespace

void DeclareLockstepTypes() {
  DeclareRecords();
  DeclareInput();
  DeclareBehaviours();
  DeclareCommunicator();
  DeclareEngine();
  DeclareLockstepLauncher();
}

}  // namespace tamrik
