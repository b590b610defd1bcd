// How the launcher drives its behaviours from the engine's callbacks.

#include "platform/base/scope_exit.h"
#include "platform/engine/scene/scene.h"
#include "runtime/simulation/lockstep/game/ts_input.h"
#include "runtime/simulation/lockstep/game/ts_launcher.h"
#include "runtime/simulation/physics/components/synced_collider.h"

namespace tamrik {
namespace {

/// By copy: a callback may register or drop behaviours.
ManagedList Snapshot(const ManagedList& list) { return list; }

}  // namespace

void TSLauncher::OnStepUpdate(const std::vector<PlayerInput>& inputs) {
  // Moved on before any callback, so that all of them see this step's time.
  time += lockedTimeStep;
  if (lockstep->GetReplayMode() != ReplayMode::LOAD_REPLAY) ForgetObjectsOfRepeatedTick();

  // Emptied so that the pre-updates cannot read the previous step's inputs.
  TSInput::allInputs.clear();
  for (const auto& managed : Snapshot(generalBehaviours)) {
    RunAndAdvance(managed, &SyncedBehaviour::OnPreSyncedUpdate);
  }
  // Players run in the order of the inputs, and one without an input gets no update this step. The
  // order must be the same on every machine for the results to agree.
  for (const PlayerInput& input : inputs) {
    const auto owned = behaviorsByPlayer.find(input.ownerId);
    if (owned == behaviorsByPlayer.end()) continue;
    for (const auto& managed : Snapshot(owned->second)) {
      RunAndAdvance(managed, &SyncedBehaviour::OnPreSyncedUpdate);
    }
  }

  TSInput::allInputs = inputs;
  TSInput::simulationInput = nullptr;
  const ScopeExit clear([] { TSInput::simulationInput = nullptr; });
  for (const auto& managed : Snapshot(generalBehaviours)) {
    RunAndAdvance(managed, &SyncedBehaviour::OnSyncedUpdate);
  }
  for (const PlayerInput& input : inputs) {
    const auto owned = behaviorsByPlayer.find(input.ownerId);
    if (owned == behaviorsByPlayer.end()) continue;
    // Points into the caller's inputs and is set only while this player's behaviours run; general
    // behaviours see null.
    TSInput::simulationInput = &input;
    for (const auto& managed : Snapshot(owned->second)) {
      RunAndAdvance(managed, &SyncedBehaviour::OnSyncedUpdate);
    }
    TSInput::simulationInput = nullptr;
  }
  // Last, so that behaviours made during this step get their first update in the next one.
  StartQueuedBehaviours();
}

// Objects made in an earlier run of this tick would otherwise be there twice.
void TSLauncher::ForgetObjectsOfRepeatedTick() {
  const auto repeated = gameOjectsSafeMap.find(lockstep->SimulatedTick() + 1);
  if (repeated != gameOjectsSafeMap.end()) {
    // The list is swapped for an empty one, which the repeated run fills again.
    for (const Ref<engine::SceneObject>& object : std::exchange(repeated->second, {})) {
      if (const auto live = object.Lock()) {
        live->SetActive(false);
        engine::Destroy(*live);
      }
    }
  }
  // Only the list for the safe tick goes, not its objects: that tick will not be run again.
  gameOjectsSafeMap.erase(lockstep->LastSafeTick());
}

// Coroutines advance after each live behaviour's callback, not once per step: three live
// behaviours with both updates advance them six times. Disabled ones add nothing.
void TSLauncher::RunAndAdvance(const std::shared_ptr<ManagedBehaviour>& managed,
                               void (SyncedBehaviour::*callback)()) {
  if (const auto behaviour = managed->Live()) {
    ((*behaviour).*callback)();
    scheduler->Update();
  }
}

void TSLauncher::OnLocalInput(PlayerId owner, InputData& input) {
  // Set only during these callbacks, and cleared even if one throws, since the input belongs to
  // the caller.
  TSInput::currentInput = &input;
  const ScopeExit clear([] { TSInput::currentInput = nullptr; });
  const auto owned = behaviorsByPlayer.find(owner);
  if (owned == behaviorsByPlayer.end()) return;
  for (const auto& managed : Snapshot(owned->second)) {
    if (const auto behaviour = managed->Live()) behaviour->OnSyncedInput();
  }
}

// Unlike a step, an event advances the coroutines once, after all behaviours have had it.
void TSLauncher::OnGameEvent(const std::function<void(SyncedBehaviour&)>& forward,
                             bool startQueued) {
  ForEachBehaviour(forward);
  scheduler->Update();
  if (startQueued) StartQueuedBehaviours();
}

void TSLauncher::ForEachBehaviour(const std::function<void(SyncedBehaviour&)>& call) {
  for (const auto& managed : Snapshot(generalBehaviours)) {
    if (const auto behaviour = managed->Live()) call(*behaviour);
  }
  // Copying the map copies the lists but shares the wrappers, so callbacks may change the lists,
  // and a behaviour disabled by an earlier callback is still skipped.
  for (const auto& [id, owned] : std::map(behaviorsByPlayer)) {
    for (const auto& managed : owned) {
      if (const auto behaviour = managed->Live()) call(*behaviour);
    }
  }
}

}  // namespace tamrik
