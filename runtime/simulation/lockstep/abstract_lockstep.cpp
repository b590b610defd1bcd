#include "runtime/simulation/lockstep/abstract_lockstep.h"

#include <algorithm>

#include "platform/base/log.h"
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

// What a lockstep engine says to its peers, and what it makes of what they say.

namespace {

/// How far ahead of the raw tick a message may be: room for a peer that catches up on twenty
/// minutes at 50 ticks a second, and a bound on what a bad peer can make us hold.
constexpr int maxLead = 1 << 16;

void CheckLead(int tick, int rawTick) {
  if (tick - rawTick > maxLead) throw Error("tick {} is too far ahead of tick {}", tick, rawTick);
}

}  // namespace

void AbstractLockstep::Raise(uint8_t code, const std::string& message,
                             const Communicator::Recipients& to) {
  if (IsReplaying()) return;
  // A transport that fails must not leave an update half done.
  Guarded([&] { _communicator->OnRaiseEvent(code, message, true, to); });
}

void AbstractLockstep::Announce(SimulationCommand command) {
  // An end that is asked for again, by a repeated step or a callback of the end itself, is no news.
  if (_simulationState == SimulationState::ENDED) return;
  Raise(SIMULATION_CODE, std::string(1, static_cast<char>(command)));
  Obey(command);
}

SendWindow AbstractLockstep::GetLocalSendData(int tick) const {
  const TSPlayer* local = _players.Local();
  if (!local) throw Error("there is no local player");
  const auto input = local->inputs.find(tick);
  return {tick, local->info->id, {}, {input == local->inputs.end() ? EmptyInput() : input->second}};
}

void AbstractLockstep::SendLocalInputs(std::optional<PlayerId> dropVote) {
  const TSPlayer& local = *_players.Local();
  SendWindow window{_ticks, local.info->id, dropVote};
  for (int tick = _ticks; tick > _ticks - sendWindowTicks && local.inputs.contains(tick); --tick) {
    window.inputs.push_back(local.inputs.at(tick));
  }
  Raise(SEND_CODE, window.Encode(), _players.OtherActiveIds());
}

void AbstractLockstep::SendChecksum(int tick) {
  const std::string checksum = SafeChecksum();
  const bool agreed = _checksums.AddLocal(tick, checksum);
  if (const TSPlayer* local = _players.Local()) {
    Raise(CHECKSUM_CODE, SyncedInfo{local->info->id, tick, checksum}.Encode());
  }
  // Or the slowest peer, to which every checksum comes early, would never learn of a difference.
  if (!agreed) _communicator->OnCheckStepEvent(CheckState::OutOfStep);
}

void AbstractLockstep::Receive(uint8_t code, std::string_view message) {
  switch (code) {
    case SYNCED_GAME_START_CODE:
      _players.Get(SyncedInfo::Decode(message).playerId).sentSyncedStart = true;
      break;
    case SIMULATION_CODE:
      if (!message.empty()) Obey(static_cast<SimulationCommand>(message.front()));
      break;
    case CHECKSUM_CODE:
      ReceiveChecksum(SyncedInfo::Decode(message));
      break;
    case SEND_CODE:
      ReceiveInputs(SendWindow::Decode(message));
      break;
  }
}

void AbstractLockstep::ReceiveChecksum(const SyncedInfo& info) {
  CheckLead(info.tick, _ticks);
  if (!_players.Get(info.playerId).IsDropped()) _checksums.Compare(info);
  _communicator->OnCheckStepEvent(ChecksumOk() ? CheckState::InStep : CheckState::OutOfStep);
}

void AbstractLockstep::ReceiveInputs(const SendWindow& window) {
  CheckLead(window.tick, _ticks);
  TSPlayer& owner = _players.Get(window.ownerId);
  if (window.dropVote) _players.Get(*window.dropVote);
  if (owner.IsDropped()) return;

  // Its start message may have gone out before this peer was listening.
  owner.sentSyncedStart = true;
  _players.AddInputs(window);
  if (window.dropVote) CountDropVote(*window.dropVote, window.ownerId);
}

void AbstractLockstep::CountDropVote(PlayerId id, PlayerId voterId) {
  if (_players.VoteToDrop(id, voterId)) _stats.panic->count = 0;
}

// Who plays, what a lockstep engine records of the game, and how it replays it or goes back to it.

void AbstractLockstep::AddPlayer(PlayerId id, std::string name, bool isLocal) {
  _players.Add(id, std::move(name), isLocal);
  RecordPlayer(id);
}

void AbstractLockstep::DropPlayer(PlayerId id) {
  if (_players.Drop(id)) _stats.panic->count = 0;
}

void AbstractLockstep::RepeatPlayer(PlayerId id, std::string name) {
  _players.Repeat(id, std::move(name));
  RecordPlayer(id);
}

void AbstractLockstep::RecordPlayer(PlayerId id) {
  if (_replayRecord && !IsReplaying() && !_replayRecord->players.contains(id)) {
    _replayRecord->AddPlayer(id, _players.Get(id).info->name);
  }
}

void AbstractLockstep::SetReplayMode(ReplayMode mode) {
  if (mode == ReplayMode::RECORD_REPLAY) SetReplayRecord(std::make_shared<ReplayRecord>());
  _replayMode = mode;
}

void AbstractLockstep::SetReplayRecord(std::shared_ptr<ReplayRecord> record) {
  record->SetTotalWindow(TotalWindow());
  _replayRecord = std::move(record);
  _replayMode = ReplayMode::LOAD_REPLAY;
}

void AbstractLockstep::ReplayGame() {
  if (_replayRecord && IsReplaying()) _players.ApplyRecord(*_replayRecord);
}

void AbstractLockstep::SyncedSnapshot(SnapshotType type) {
  if (!IsRecording()) return;
  const auto busy = Holding(_busy);
  const auto record = _replayRecord;
  record->SyncedWorldData(SerializerWorld());
  VisitSafeState([&] { ReplayRecord::SaveRecord(*record, type, _ticks); });
}

void AbstractLockstep::RollbackTick(int tick) {
  if (_busy) throw Error("the game can't roll back from within a step");
  // What the behaviours create at the start has to be there for the snapshot to fill.
  ChangeState(SimulationState::NOT_STARTED, SimulationState::WAITING_PLAYERS, {});
  ChangeState(SimulationState::WAITING_PLAYERS, SimulationState::RUNNING, _callbacks.gameStarted);

  if (!_replayRecord) throw Error("there is no record to roll back to");
  if (tick < TotalWindow() - 1 || tick > maxTick) throw Error("no record has the tick {}", tick);
  _players.CheckCoveredBy(*_replayRecord);
  DeserializerWorld(_replayRecord->GetWorldData());
  ReturnToSafeState();

  // The record ends with the reference tick of the update that saved it, so play goes on from the
  // next one, as at a game's start: inputs are gathered for a while before the first step is due.
  const int nextTick = tick + 1 - TotalWindow();
  _stats.simulatedFrames->count += std::max(nextTick - _ticks, 0);
  _ticks = nextTick;
  _simulatedTick = _lastSentTick = nextTick - 1;
  _players.RestartAt(nextTick, *_replayRecord, TotalWindow());
  _replayRecord->RemoveInputsFrom(nextTick);
  _checksums.ForgetFrom(nextTick);
  if (_replayMode == ReplayMode::ROLLBACK_REPLAY) _replayMode = ReplayMode::RECORD_REPLAY;
  _elapsedPanicTicks = -int64_t{_windows.panic};
}

}  // namespace tamrik
