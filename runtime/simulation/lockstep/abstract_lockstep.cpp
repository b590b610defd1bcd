#include "runtime/simulation/lockstep/abstract_lockstep.h"

#include <algorithm>

#include "runtime/simulation/lockstep/empty_world.h"
#include "runtime/simulation/lockstep/holding.h"
#include "runtime/simulation/lockstep/plain_lockstep.h"
#include "runtime/simulation/lockstep/rollback_lockstep.h"
#include "runtime/simulation/shared/ts_random.h"

namespace tamrik {
namespace {

using enum SimulationState;

constexpr int maxWindow = 4096;
constexpr int fatalPanics = 5;

void CheckWindow(std::string_view name, int ticks) {
  if (ticks < 0 || ticks > maxWindow) {
    throw Error("{} is {}; it must be from 0 to {}", name, ticks, maxWindow);
  }
}

}  // namespace

std::shared_ptr<AbstractLockstep> AbstractLockstep::Create(Setup setup) {
  CheckWindow("syncWindow", setup.windows.sync);
  CheckWindow("rollbackWindow", setup.windows.rollback);
  if (!setup.world) setup.world = std::make_shared<EmptyWorld>();

  std::shared_ptr<AbstractLockstep> engine;
  if (setup.windows.rollback > 0) {
    engine = std::make_shared<RollbackLockstep>(std::move(setup));
  } else {
    engine = std::make_shared<PlainLockstep>(std::move(setup));
  }
  engine->_communicator->AddEventListener(
      [weak = std::weak_ptr(engine)](uint8_t code, std::string_view message) {
        if (const auto receiver = weak.lock()) receiver->Receive(code, message);
      });
  return engine;
}

AbstractLockstep::AbstractLockstep(Setup setup)
    : _windows(setup.windows),
      _world(std::move(setup.world)),
      _communicator(std::move(setup.communicator)),
      _callbacks(std::move(setup.callbacks)) {
  SetReplayMode(ReplayRecord::replayMode);
}

void AbstractLockstep::Update() {
  _stats.ping->sum += _communicator->RoundTripTime();
  ++_stats.ping->count;

  if (_simulationState == WAITING_PLAYERS) return WaitForPlayers();
  if (_simulationState == RUNNING && !IsReplaying()) GatherLocalInput();
  const bool ready = _simulationState == RUNNING && IsGameReady();
  if (_simulationState != RUNNING) return;

  if (IsReplaying() && !HasReferenceInputs()) return End();
  if (ready && HasReferenceInputs()) return Advance();
  if (!IsReplaying() && ReferenceTick() >= 0) Stall();
}

// Said again at each update, for the peers that were not listening yet.
void AbstractLockstep::WaitForPlayers() {
  if (const TSPlayer* local = _players.Local()) {
    const SyncedInfo info{local->info->id, _ticks, _world->GetEncodedChecksum()};
    Raise(SYNCED_GAME_START_CODE, info.Encode());
  }
  if (IsReplaying() || _players.HaveAllStarted()) {
    ChangeState(WAITING_PLAYERS, RUNNING, _callbacks.gameStarted);
  }
}

void AbstractLockstep::GatherLocalInput() {
  TSPlayer* local = _players.Local();
  if (!local || _lastSentTick == _ticks) return;
  {
    const auto busy = Holding(_busy);
    // A peer that catches up has been handed the inputs it made before.
    if (!local->inputs.contains(_ticks)) {
      auto input = std::make_shared<InputData>();
      _callbacks.localInput(local->info->id, *input);
      local->inputs.try_emplace(_ticks, std::move(input));
    }
  }
  _lastSentTick = _ticks;
  SendLocalInputs();
  if (_endRequested) End();
}

bool AbstractLockstep::IsGameReady() const {
  return std::ranges::all_of(std::vector(_readyCheckers),
                             [](const auto& isReady) { return !isReady || isReady(); });
}

bool AbstractLockstep::HasReferenceInputs() const {
  const int tick = ReferenceTick();
  if (tick <= LastSafeTick()) return true;
  return IsReplaying() ? !StepAt(tick).inputs.empty() : _players.Lagging(tick).empty();
}

void AbstractLockstep::Advance() {
  const int reference = ReferenceTick();
  // Not so for a total window of updates, at the start and after going back to a record.
  const bool confirms = reference > LastSafeTick();
  {
    const auto busy = Holding(_busy);
    SimulateThrough(IsReplaying() ? reference : _ticks - _windows.sync);
    if (confirms) Confirm(reference);
  }
  ++_ticks;
  ++_stats.simulatedFrames->count;
  _elapsedPanicTicks = std::min<int64_t>(_elapsedPanicTicks, 0);

  if (confirms && ChecksumLedger::IsDue(reference) && !IsReplaying()) SendChecksum(reference);
  if (_endRequested) End();
}

void AbstractLockstep::Confirm(int tick) {
  if (IsRecording()) _replayRecord->AddSyncedData(StepAt(tick));
  _players.Confirm(tick, sendWindowTicks);
  if (tick >= 2 && _windows.snapshot >= 1 && tick % _windows.snapshot == 0) {
    SyncedSnapshot(SnapshotType::PART_SNAPSHOT);
  }
}

void AbstractLockstep::Stall() {
  if (_windows.panic < 1) return;
  ++_stats.missedFrames->count;
  if (++_elapsedPanicTicks <= _windows.panic) return;
  if (++_stats.panic->count >= fatalPanics) {
    return _communicator->OnCheckStepEvent(CheckState::CannotGoOn);
  }

  _elapsedPanicTicks = 0;
  const TSPlayer* local = _players.Local();
  if (!local || HasReferenceInputs()) return;
  for (const PlayerId id : _players.Lagging(ReferenceTick())) {
    SendLocalInputs(id);
    CountDropVote(id, local->info->id);
  }
}

Step AbstractLockstep::StepAt(int tick) const {
  return IsReplaying() ? _players.RecordedStepAt(tick) : _players.StepAt(tick);
}

void AbstractLockstep::Execute(const Step& step) {
  _simulatedTick = step.tick;
  TSRandom::BeginTick(step.tick);
  for (const PlayerId id : step.disconnected) _callbacks.playerDisconnected(id);
  _callbacks.stepUpdate(step.inputs);
  _world->UpdateStep();
}

void AbstractLockstep::RunSimulation(bool firstRun) {
  ChangeState(NOT_STARTED, WAITING_PLAYERS, {});
  if (!firstRun) Announce(SimulationCommand::Run);
}

void AbstractLockstep::PauseSimulation() { Announce(SimulationCommand::Pause); }

void AbstractLockstep::EndSimulation() { Announce(SimulationCommand::End); }

void AbstractLockstep::Obey(SimulationCommand command) {
  switch (command) {
    case SimulationCommand::Pause:
      return ChangeState(RUNNING, PAUSED, _callbacks.gamePaused);
    case SimulationCommand::Run:
      return ChangeState(PAUSED, RUNNING, _callbacks.gameResumed);
    case SimulationCommand::End:
      return End();
  }
}

void AbstractLockstep::ChangeState(SimulationState from, SimulationState to,
                                   const Action& announce) {
  if (_simulationState != from) return;
  _simulationState = to;
  announce();
}

void AbstractLockstep::End() {
  _endRequested = _busy;
  if (_busy || _simulationState == ENDED) return;
  _simulationState = ENDED;
  {
    // No more inputs will come, so the guesses stand: the record then replays to what was seen.
    const auto busy = Holding(_busy);
    const int lastTick = _simulatedTick;
    SimulateThrough(lastTick);
    for (int tick = LastSafeTick() + 1; tick <= lastTick && IsRecording(); ++tick) {
      _replayRecord->AddSyncedData(StepAt(tick));
    }
    _players.Confirm(lastTick, sendWindowTicks);
  }
  _callbacks.gameEnded();
  SyncedSnapshot(SnapshotType::ALL_SNAPSHOT);
}

}  // namespace tamrik
