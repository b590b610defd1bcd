// Who plays, what a lockstep engine records of the game, and how it replays it or goes back to it.

#include <algorithm>

#include "runtime/simulation/lockstep/abstract_lockstep.h"
#include "runtime/simulation/lockstep/holding.h"

namespace tamrik {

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
