/*
 * Connects the lockstep game's callbacks to functions in a Lua table. The contract pairs each key
 * with the name looked up in the table, and the class turns each virtual call from the launcher or
 * from physics into a Forward with the matching key. Contacts take one more step: their kind is
 * turned into a key by arithmetic, which ties the order of the keys to that of SyncedContact.
 */
#pragma once

#include "platform/base/enum_names.h"
#include "runtime/scripting/component/scripted.h"
#include "runtime/simulation/lockstep/game/synced_behaviour.h"

namespace tamrik {

/// The functions that a `TSLuaBehaviour` looks for in its table.
struct TSLuaBehaviourContract {
  // clang-format off
  enum class Key {
    // The order matters twice: the names below are matched by position, and the six contact keys
    // must stay together in the order of SyncedContact. Count stays last.
    Awake, Start, Update, FixedUpdate, LateUpdate, OnEnable, OnDisable, OnDestroy,
    OnSyncedStart, OnSyncedStartLocalPlayer, OnGamePaused, OnGameUnPaused, OnGameEnded,
    OnPreSyncedUpdate, OnSyncedUpdate, OnSyncedInput, OnPlayerDisconnection,
    OnSyncedCollisionEnter, OnSyncedCollisionStay, OnSyncedCollisionExit,
    OnSyncedTriggerEnter, OnSyncedTriggerStay, OnSyncedTriggerExit, OnDrawGizmos, Count,
  };
  static constexpr auto keys = NamesOf<Key>(
    "Awake", "Start", "Update", "FixedUpdate", "LateUpdate", "OnEnable", "OnDisable", "OnDestroy",
    "OnSyncedStart", "OnSyncedStartLocalPlayer", "OnGamePaused", "OnGameUnPaused", "OnGameEnded",
    "OnPreSyncedUpdate", "OnSyncedUpdate", "OnSyncedInput", "OnPlayerDisconnection",
    "OnSyncedCollisionEnter", "OnSyncedCollisionStay", "OnSyncedCollisionExit",
    "OnSyncedTriggerEnter", "OnSyncedTriggerStay", "OnSyncedTriggerExit", "OnDrawGizmos");
  // clang-format on
  static constexpr const char* selfKey = "tsLuaBehaviour";
  static constexpr bool clearsArguments = false;
};

/// A synchronised behaviour written in Lua: the lockstep game's callbacks and the engine's events
/// go to the functions of its table.
class TSLuaBehaviour final : public Scripted<SyncedBehaviour, TSLuaBehaviourContract> {
 public:
  void OnSyncedStart() override { Forward(Key::OnSyncedStart); }
  void OnSyncedStartLocalPlayer() override { Forward(Key::OnSyncedStartLocalPlayer); }
  void OnGamePaused() override { Forward(Key::OnGamePaused); }
  void OnGameUnPaused() override { Forward(Key::OnGameUnPaused); }
  void OnGameEnded() override { Forward(Key::OnGameEnded); }
  void OnPreSyncedUpdate() override { Forward(Key::OnPreSyncedUpdate); }
  void OnSyncedUpdate() override { Forward(Key::OnSyncedUpdate); }
  void OnSyncedInput() override { Forward(Key::OnSyncedInput); }
  void OnPlayerDisconnection(int playerId) override {
    Forward(Key::OnPlayerDisconnection, playerId);
  }
  /// The editor's; this call passes the table alone.
  void OnDrawGizmos() const { CallWithTable(FunctionOf(Key::OnDrawGizmos)); }

  // The 3D and 2D overloads use the same keys, so one Lua function serves both and gets whichever
  // record applies.
  void OnSyncedContact(SyncedContact kind, const std::shared_ptr<TSCollision>& record) override {
    Forward(KeyOf(kind), record);
  }
  void OnSyncedContact(SyncedContact kind, const std::shared_ptr<TSCollision2D>& record) override {
    Forward(KeyOf(kind), record);
  }

 private:
  // Adds the kind to the first contact key: 0 gives OnSyncedCollisionEnter and 4 gives
  // OnSyncedTriggerStay.
  static Key KeyOf(SyncedContact kind) {
    return static_cast<Key>(static_cast<int>(Key::OnSyncedCollisionEnter) + static_cast<int>(kind));
  }
};

}  // namespace tamrik
