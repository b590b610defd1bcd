// How the launcher loads records, goes back to them and catches up.

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "runtime/core/timers/timer_manager.h"
#include "runtime/simulation/lockstep/game/ts_launcher.h"

namespace tamrik {

// Hands the kept bytes to the engine, which must exist. A rollback record only sets the engine's
// mode and waits for RollbackTick, while a replay starts at once.
void TSLauncher::LoadReplayRecord() {
  const ReplayMode mode = ReplayRecord::replayMode;
  if (mode != ReplayMode::LOAD_REPLAY && mode != ReplayMode::ROLLBACK_REPLAY) return;
  if (replayContext.Length < 1) return;
  const auto record = ReplayRecord::GetReplayRecord(replayContext.Bytes());
  if (!record) return LogInfo("Replay Record can't be loaded");

  lockstep->SetReplayRecord(record);
  if (mode == ReplayMode::ROLLBACK_REPLAY) {
    lockstep->SetReplayMode(ReplayMode::ROLLBACK_REPLAY);
  } else {
    lockstep->ReplayGame();
  }
  // Back to recording, so that a later call does not load the same record again.
  ReplayRecord::replayMode = ReplayMode::RECORD_REPLAY;
}

void TSLauncher::LoadReplay(const TSByteBuffer& content, bool isReplay) {
  const auto launcher = Instance();
  if (!launcher) return;
  PhysicsManager::Current()->UpdateStep();
  ReplayRecord::replayMode = isReplay ? ReplayMode::LOAD_REPLAY : ReplayMode::ROLLBACK_REPLAY;
  // Kept even without an engine, because LoadReplayRecord reads it from here once there is one.
  launcher->replayContext = content;
  if (launcher->lockstep) launcher->LoadReplayRecord();
}

void TSLauncher::LoadSnapshot(std::string_view content, bool isReplay) {
  const Json numbers = ParseJson(content);
  if (!numbers.is_array()) throw Error("a snapshot must be a JSON array of bytes");
  std::string bytes;
  for (const Json& number : numbers) {
    // Any bad entry throws before LoadReplay is reached, so the launcher keeps its state. [72,
    // 105] gives two bytes; 300, -1 and 3.0 are refused.
    if (!number.is_number_integer() || number < 0 || number > 255) {
      throw Error("a snapshot holds only numbers from 0 to 255, not {}", number.dump());
    }
    bytes += static_cast<char>(number.get<int>());
  }
  LoadReplay(TSByteBuffer(std::move(bytes)), isReplay);
}

// Goes back to a tick and derives the game time from it: with SimulatedTick at 9 afterwards, ten
// steps have run and time is ten steps long. An Error does not reach the caller; the game is
// paused and listeners are told that it cannot go on.
void TSLauncher::RollbackTick(int tick) {
  TSLauncher* launcher = Running();
  if (!launcher) return;
  try {
    launcher->lockstep->RollbackTick(tick);
    // The record does not hold it, and the ticks it has seen tell it.
    launcher->time = launcher->lockedTimeStep * (launcher->lockstep->SimulatedTick() + 1);
  } catch (const Error& failure) {
    LogInfo("Use Snapshot is Error, Re Start.");
    LogInfo("{}", failure.what());
    launcher->lockstep->PauseSimulation();
    launcher->communicator->OnCheckStepEvent(CheckState::CannotGoOn);
  }
}

void TSLauncher::CheckFastForward(int tick) {
  TSLauncher* launcher = Running();
  if (!launcher) return;
  const LockstepConfig& config = *launcher->customConfig;
  // Small gaps are left to the normal pace. With windows of 5 and 10 at tick 100, tick 115 does
  // nothing and 116 starts the catch-up.
  if (config.syncWindow + config.rollbackWindow + launcher->lockstep->GetCurTicks() < tick) {
    FastForward(tick);
  }
}

// Catches up by one extra advance per timer call. While a catch-up is under way further calls are
// ignored, so the first target stands.
void TSLauncher::FastForward(int tick) {
  TSLauncher* launcher = Running();
  if (!launcher || launcher->fastIntervalTimer || launcher->lockstep->GetCurTicks() >= tick) return;
  // Counts timer calls, not engine ticks. From 100 to 103 the timer advances at 100, 101 and 102,
  // then stops itself at 103.
  launcher->_fastTick = launcher->lockstep->GetCurTicks();
  // Holds the launcher weakly, so a pending timer does not keep it alive.
  launcher->fastIntervalTimer = [weak = launcher->weak_from_this(), tick] {
    const auto self = std::static_pointer_cast<TSLauncher>(weak.lock());
    if (!self || !self->lockstep) return;
    if (self->_fastTick < tick) {
      self->_isFastStep = true;
      const ScopeExit done([&] { self->_isFastStep = false; });
      self->AdvanceOnce();
    } else {
      TimerManager::Instance().clearTimer(self->fastIntervalTimer);
      // A null timer is what lets FastForward start again.
      self->fastIntervalTimer = nullptr;
    }
    ++self->_fastTick;
  };
  TimerManager::Instance().SetFrameInterval(1, launcher->fastIntervalTimer);
}

void TSLauncher::SendFillFrameData(int tick) {
  TSLauncher* launcher = Running();
  if (!launcher) return;
  const std::string bytes = launcher->lockstep->GetLocalSendData(tick).Encode();
  // The local data comes back in as if received from sender 0, taking the same path as data from
  // the network.
  ReceivedEvent(SEND_CODE, TSByteBuffer(bytes), 0);
}

}  // namespace tamrik
