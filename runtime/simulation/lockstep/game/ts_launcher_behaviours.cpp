// How the launcher finds, owns, makes and removes synchronised behaviours and their objects.

#include "platform/engine/scene/scene.h"
#include "runtime/simulation/lockstep/game/ts_launcher.h"
#include "runtime/simulation/physics/components/synced_collider.h"
#include "runtime/simulation/physics/synced_object.h"

namespace tamrik {

using engine::SceneObject;

// Binds a behaviour to a fresh wrapper and files it in the map by address. Owner and local owner
// are copied as they stand now, so set them on the behaviour first or refresh the wrapper later,
// as AssignOwners does. Wrapping the same behaviour again replaces the map's entry, and look-ups
// then find the newest wrapper.
std::shared_ptr<ManagedBehaviour> TSLauncher::Wrap(SyncedBehaviour& behaviour) {
  auto managed = std::make_shared<ManagedBehaviour>();
  managed->behaviour = &behaviour;
  managed->owner = behaviour.owner;
  managed->localOwner = behaviour.localOwner;
  mapBehaviorToManagedBehavior[&behaviour] = managed;
  return managed;
}

// Gives each player a copy of each live template. The behaviours go straight into that player's
// list, not through the queue, so StartQueuedBehaviours never starts them. The engine must already
// exist and know its players.
void TSLauncher::InstantiatePlayers(SceneObject* parent) {
  behaviorsByPlayer.clear();
  const int playerCount = static_cast<int>(lockstep->Players().All().size());
  for (const auto& [id, player] : lockstep->Players().All()) {
    // Indexing makes the entry even if no template holds a behaviour; AssignOwners can hand
    // behaviours only to players that have an entry here.
    ManagedList& owned = behaviorsByPlayer[id];
    for (const Ref<SceneObject>& original : std::vector(playerTemplates)) {
      const auto pattern = original.Lock();
      if (!pattern) continue;
      const Pose3D pose = ScenePose(*pattern);
      const auto object = InstantiateAt(*pattern, pose.position, pose.rotation);
      if (parent) object->GetTransform().SetParent(&parent->GetTransform());
      InitializeSceneObject(*object, pose.position, pose.rotation);
      for (const auto& part : object->Hierarchy()) {
        for (const auto& behaviour : part->GetComponents<SyncedBehaviour>()) {
          // Ownership is written before Wrap is called, because Wrap copies it.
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

// Moves behaviours to the list of the player who owns them and leaves the rest unowned with index
// -1. With realOwnerIds the owner's id decides. Otherwise an ownerIndex from 1 up to the player
// count less one is a position among the players: with ids 3, 5 and 9, index 1 means player 5.
// Other numbers are looked up as ids unchanged.
void TSLauncher::AssignOwners(ManagedList& behaviours, bool realOwnerIds) {
  const auto& players = lockstep->Players().All();
  const int playerCount = static_cast<int>(players.size());
  // Walks a copy, since the list passed in may be generalBehaviours itself, which the loop erases
  // from.
  for (const auto& managed : ManagedList(behaviours)) {
    const auto behaviour = managed->behaviour.Lock();
    if (!behaviour) continue;
    int index = behaviour->ownerIndex;
    if (realOwnerIds) {
      index = behaviour->owner ? behaviour->owner->id : -1;
    } else if (index >= 1 && index < playerCount) {
      index = std::next(players.begin(), index)->first;
    }
    // The sign is tested before the cast, so that -1, meaning no owner, is never narrowed into
    // some player's id.
    const auto owned =
        index >= 0 ? behaviorsByPlayer.find(static_cast<PlayerId>(index)) : behaviorsByPlayer.end();
    if (owned != behaviorsByPlayer.end()) {
      behaviour->owner = PlayerInfo(owned->first);
      behaviour->ownerIndex = owned->first;
      owned->second.push_back(managed);
      // A behaviour left in both lists would get its callbacks twice in a step.
      std::erase(generalBehaviours, managed);
    } else {
      behaviour->ownerIndex = -1;
    }
    behaviour->localOwner = LocalInfo();
    behaviour->numberOfPlayers = playerCount;
    // The wrapper took its copies in Wrap, possibly before the owner was known, so they are
    // renewed here.
    managed->owner = behaviour->owner;
    managed->localOwner = behaviour->localOwner;
  }
}

void TSLauncher::StartQueuedBehaviours() {
  if (queuedBehaviours.empty()) return;
  // The queue is emptied first: what OnSyncedStart registers lands in the new queue and waits for
  // the next call instead of disturbing this loop.
  ManagedList queued = std::exchange(queuedBehaviours, {});
  // The whole batch enters the general list, from which AssignOwners takes the owned ones. Starts
  // come in a second pass, so each OnSyncedStart finds ownership settled for the whole batch.
  generalBehaviours.insert(generalBehaviours.end(), queued.begin(), queued.end());
  AssignOwners(queued, true);
  for (const auto& managed : queued) {
    if (const auto behaviour = managed->Live()) behaviour->OnSyncedStart();
  }
}

// Takes the object's behaviours, children included, out of the queue and the running lists.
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

std::shared_ptr<TSPlayerInfo> TSLauncher::PlayerInfo(PlayerId id) const {
  const auto& players = lockstep->Players().All();
  const auto found = players.find(id);
  return found == players.end() ? nullptr : found->second.info;
}

std::shared_ptr<TSPlayerInfo> TSLauncher::LocalInfo() const {
  const TSPlayer* local = lockstep->Players().Local();
  return local ? local->info : nullptr;
}

// Brings an object into the game, either as a new copy or, without isNeedInstantiate, as the
// original itself. Its behaviours are only queued; they start at the next StartQueuedBehaviours,
// at the latest when the current step ends.
std::shared_ptr<SceneObject> TSLauncher::SyncedInstantiate(SceneObject& original,
                                                           const fixed::Vector3& position,
                                                           const fixed::Quaternion& rotation,
                                                           bool isNeedInstantiate) {
  TSLauncher* launcher = Running();
  if (!launcher) return nullptr;
  const auto object =
      isNeedInstantiate ? InstantiateAt(original, position, rotation) : Shared(original);
  // Filed under the tick being run: while SimulatedTick is 41 the key is 42. If tick 42 runs again
  // after a rollback, ForgetObjectsOfRepeatedTick finds the object under that key and destroys it.
  // A loaded replay skips that clean-up, so nothing is filed.
  if (launcher->lockstep->GetReplayMode() != ReplayMode::LOAD_REPLAY) {
    launcher->gameOjectsSafeMap[launcher->lockstep->SimulatedTick() + 1].push_back(object);
  }
  for (const auto& part : object->Hierarchy()) {
    for (const auto& behaviour : part->GetComponents<SyncedBehaviour>()) {
      if (!behaviour->owner) behaviour->owner = std::make_shared<TSPlayerInfo>();
      launcher->queuedBehaviours.push_back(launcher->Wrap(*behaviour));
    }
  }
  launcher->InitializeSceneObject(*object, position, rotation);
  return object;
}

// Queues the behaviours of an object that already exists, each in a new wrapper; a disabled mark
// on an earlier wrapper does not carry over.
void TSLauncher::SyncedUpdateBehaviour(SceneObject& object) {
  TSLauncher* launcher = Running();
  if (!launcher) return;
  for (const auto& part : object.Hierarchy()) {
    for (const auto& behaviour : part->GetComponents<SyncedBehaviour>()) {
      launcher->queuedBehaviours.push_back(launcher->Wrap(*behaviour));
    }
  }
}

void TSLauncher::RegisterSyncBehaviour(SyncedBehaviour& behaviour) {
  if (TSLauncher* launcher = Running()) {
    launcher->queuedBehaviours.push_back(launcher->Wrap(behaviour));
  }
}

// Takes the object out of the simulation without destroying the scene object: its behaviours are
// disabled, and the objects holding its colliders become inactive and lose their bodies.
void TSLauncher::SyncedDestroy(SceneObject& object) {
  if (!Running()) return;
  SyncedDisableBehaviour(object);
  for (const auto& part : object.Hierarchy()) {
    for (const auto& collider : part->GetComponents<SyncedCollider>()) DestroyBody(*collider);
  }
}

// Marks the wrappers instead of erasing them, so it can be called from within a callback while the
// lists are being walked. It needs a launcher but no engine.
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

void TSLauncher::RemovePlayer(int playerId) {
  TSLauncher* launcher = Running();
  // Ids outside 0 to 255 are refused before the cast, which could otherwise turn them into another
  // player's id.
  if (!launcher || playerId < 0 || playerId > 255) return;
  const auto owned = launcher->behaviorsByPlayer.find(static_cast<PlayerId>(playerId));
  if (owned == launcher->behaviorsByPlayer.end()) return;
  for (const auto& managed : ManagedList(owned->second)) {
    const auto behaviour = managed->behaviour.Lock();
    if (!behaviour) continue;
    for (const auto& collider : behaviour->Owner().GetComponents<SyncedCollider>()) {
      // DestroyBody deactivates the object even when there is no body, so the test here keeps
      // objects with bodiless colliders active.
      if (collider->HasBody()) DestroyBody(*collider);
    }
  }
}

void TSLauncher::DestroyBody(SyncedCollider& collider) {
  collider.Owner().SetActive(false);
  if (PhysicsManager::instance && collider.HasBody())
    PhysicsManager::instance->RemoveBody(collider);
}

void TSLauncher::InitializeSceneObject(SceneObject& object, const fixed::Vector3& position,
                                       const fixed::Quaternion& rotation) {
  InitializeSyncedObject(object, PhysicsManager::instance.get(), position, rotation);
}

}  // namespace tamrik
