// The launcher's members that scripts reach without holding it.

#include "runtime/scripting/kelto_env.h"
#include "runtime/simulation/lockstep/game/ts_launcher.h"
#include "runtime/simulation/shared/state_tracker.h"

namespace tamrik {
namespace {

// Narrows without checking, unlike RemovePlayer, which refuses ids outside 0 to 255.
PlayerId CutToByte(int id) { return static_cast<PlayerId>(id); }

// Recognises the local player by address, so the caller must pass the engine's own entry and not a
// copy. With a null local nobody is marked local.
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

// Needs a running engine: listeners handed over earlier are dropped, not kept for later.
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

void TSLauncher::ReceivedEvent(int code, const TSByteBuffer& content, int senderId) {
  // Checked before looking for a launcher, so a bad code throws even when no game is running.
  if (code < 0 || code > 255) throw Error("an event code must be from 0 to 255, not {}", code);
  if (TSLauncher* launcher = Running()) {
    launcher->communicator->ReceivedEvent(static_cast<uint8_t>(code), content, senderId);
  }
}

std::shared_ptr<TSCommunicator> TSLauncher::Communicator() {
  TSLauncher* launcher = Running();
  return launcher ? launcher->communicator : nullptr;
}

// Asks for the launcher alone, so the configuration can be read before the engine is made.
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

// A checker registered before the engine exists is dropped, so register it after the start.
void TSLauncher::RegisterIsReadyChecker(Callback<bool()> isReady) {
  if (TSLauncher* launcher = Running()) launcher->lockstep->AddReadyChecker(std::move(isReady));
}

void TSLauncher::SyncedStartCoroutine(lua::Table routine) {
  if (TSLauncher* launcher = Running()) launcher->scheduler->Start(std::move(routine));
}

// Advances the coroutines outside the behaviours' own callbacks; the launcher also runs it when a
// contact has been delivered.
void TSLauncher::UpdateCoroutines() {
  if (TSLauncher* launcher = Running()) launcher->scheduler->Update();
}

// Registers a table for saving and restoring. For {hp = 10, bag = {a = 1}}, a later hp = 7 and
// bag.b = 2 are undone by setting hp to 10 and removing bag.b. The table must not contain itself,
// directly or through nested tables, or the copying would never end.
void TSLauncher::TrackState(lua::Table table) {
  const auto launcher = Instance();
  lua::State* state = KeltoEnv::GetLuaEnv();
  // Throws instead of doing nothing, since silently untracked state would drift apart after a
  // rollback. A launcher without an engine is enough, so scripts may register early.
  if (!launcher || !state) throw Error("state can only be tracked once there is a launcher");
  const lua::Table functions(state->Run(tableCopier, "TrackState"));
  const lua::Function copy = functions.GetFunction("copy");
  const lua::Function restore = functions.GetFunction("restore");
  // Each save calls the outer function, which copies the table at that moment and returns the
  // function that undoes later changes. Restoring writes into the existing table, so references
  // that scripts hold to it stay valid, and it never hands out the saved nested tables, so the
  // copy stays unchanged.
  StateTracker::AddTracking(launcher->_tracking, [table, copy, restore] {
    const auto saved = copy.Invoke<lua::Table>(table);
    return [table, restore, saved] { restore.Invoke(table, saved); };
  });
}

std::shared_ptr<CountInfo> TSLauncher::GetCountInfo(std::string_view key) {
  TSLauncher* launcher = Running();
  // Without an engine the caller gets a fresh object that belongs to no statistics, not null.
  return launcher ? launcher->lockstep->Stats().Find(key) : std::make_shared<CountInfo>();
}

std::optional<TSEntityInfo> TSLauncher::LocalPlayer() {
  TSLauncher* launcher = Running();
  const TSPlayer* local = launcher ? launcher->lockstep->Players().Local() : nullptr;
  // Having no local player gives the same empty result as having no game.
  if (!local) return std::nullopt;
  return InfoOf(*local, local);
}

// Lists the players still in the game, leaving out dropped ones. An empty optional means that no
// game is running; an empty list means that nobody is left.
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

int TSLauncher::Ticks() {
  TSLauncher* launcher = Running();
  // Held at 0 because the engine's tick can be negative before the first step has run.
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

// Needs no engine, unlike Time, which gives 0 until there is one.
fixed::Fixed TSLauncher::DeltaTime() {
  const auto launcher = Instance();
  return launcher ? launcher->lockedTimeStep : fixed::Fixed();
}

// Grows by one fixed step in OnStepUpdate and is worked out anew after a rollback, so it follows
// the ticks and not the clock.
fixed::Fixed TSLauncher::Time() {
  TSLauncher* launcher = Running();
  return launcher ? launcher->time : fixed::Fixed();
}

// True only for code that runs inside an advance made by FastForward's timer, which lets scripts
// tell catch-up steps from normal ones.
bool TSLauncher::IsFastStep() {
  TSLauncher* launcher = Running();
  return launcher && launcher->_isFastStep;
}

}  // namespace tamrik
