#pragma once

#include "platform/engine/scene/component.h"
#include "runtime/simulation/lockstep/player_roster.h"
#include "runtime/simulation/physics/synced_contact_listener.h"

namespace tamrik {

/// A component that a lockstep game drives: the launcher gives it an owner and calls these in step
/// with the simulation, the same on every peer.
class SyncedBehaviour : public engine::Component, public SyncedContactListener {
 public:
  virtual void OnSyncedStart() {}
  /// After `OnSyncedStart`, for a behaviour that the local player owns.
  virtual void OnSyncedStartLocalPlayer() {}
  virtual void OnGamePaused() {}
  virtual void OnGameUnPaused() {}
  virtual void OnGameEnded() {}
  virtual void OnPreSyncedUpdate() {}
  virtual void OnSyncedUpdate() {}
  /// Writes the local player's input of the tick into `TSInput`.
  virtual void OnSyncedInput() {}
  virtual void OnPlayerDisconnection(int /*playerId*/) {}

  void OnSyncedContact(SyncedContact, const std::shared_ptr<TSCollision>&) override {}
  void OnSyncedContact(SyncedContact, const std::shared_ptr<TSCollision2D>&) override {}

  int numberOfPlayers = 0;
  /// Before the start, the position of the owner among the players; then its id, or -1 for none.
  int ownerIndex = -1;
  std::shared_ptr<TSPlayerInfo> owner;
  std::shared_ptr<TSPlayerInfo> localOwner;
};

/// How the launcher holds a behaviour.
struct ManagedBehaviour {
  Ref<SyncedBehaviour> behaviour;
  std::shared_ptr<TSPlayerInfo> owner;
  std::shared_ptr<TSPlayerInfo> localOwner;
  /// No more callbacks reach it.
  bool disabled = false;

  /// The behaviour, while it can be called.
  std::shared_ptr<SyncedBehaviour> Live() const {
    auto live = behaviour.Lock();
    return live && !disabled && live->IsRunning() ? live : nullptr;
  }
};

using ManagedList = std::vector<std::shared_ptr<ManagedBehaviour>>;

}  // namespace tamrik
