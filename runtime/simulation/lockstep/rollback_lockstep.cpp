/*
 * Simulates past the last safe tick on the steps that `StepAt` gives, and repairs the run when
 * those steps later differ. Frame t holds the game as it was before tick t, so the frame of
 * `LastSafeTick() + 1` is the safe state that checksums and snapshots use. The ring has one slot
 * more than the rollback window: with a window of 3, tick 9 reuses the slot of tick 5.
 */
#include "runtime/simulation/lockstep/rollback_lockstep.h"

#include "platform/base/scope_exit.h"

namespace tamrik {

RollbackLockstep::RollbackLockstep(Setup setup)
    : AbstractLockstep(std::move(setup)), _frames(_windows.rollback + 1) {}

void RollbackLockstep::SimulateThrough(int tick) {
  UndoWrongGuesses();
  while (_simulatedTick < tick) {
    Frame& frame = SaveNextFrame();
    frame.step = StepAt(_simulatedTick + 1);
    Execute(frame.step);
  }
}

void RollbackLockstep::UndoWrongGuesses() {
  // Stops at the first difference, since the ticks after it were built on it; `SimulateThrough`
  // then runs them again.
  for (int tick = LastSafeTick() + 1; tick <= _simulatedTick; ++tick) {
    if (FrameAt(tick).step == StepAt(tick)) continue;
    ++_stats.rollback->count;
    return ReturnToBefore(tick);
  }
}

void RollbackLockstep::ReturnToBefore(int tick) {
  FrameAt(tick).world->Restore();
  FrameAt(tick).tracked.Restore();
  _simulatedTick = tick - 1;
}

RollbackLockstep::Frame& RollbackLockstep::SaveNextFrame() {
  Frame& frame = FrameAt(_simulatedTick + 1);
  if (!frame.world) frame.world = _world->GetWorldClone();
  frame.world->Clone(ChecksumLedger::IsDue(_simulatedTick));
  frame.tracked.Save();
  return frame;
}

RollbackLockstep::Frame& RollbackLockstep::SafeFrame() {
  return _simulatedTick == LastSafeTick() ? SaveNextFrame() : FrameAt(LastSafeTick() + 1);
}

std::string RollbackLockstep::SafeChecksum() { return SafeFrame().world->Checksum(); }

std::string RollbackLockstep::SerializerWorld() { return SafeFrame().world->Serializer(); }

void RollbackLockstep::DeserializerWorld(std::string_view text) {
  if (text.empty()) return;
  Frame& frame = SafeFrame();
  frame.world->Deserializer(text);
  // With no tick ahead of it, the safe state is the present one.
  if (_simulatedTick == LastSafeTick()) frame.world->Restore();
}

void RollbackLockstep::VisitSafeState(const Action& visit) {
  if (_simulatedTick == LastSafeTick()) return visit();

  StateTracker::Snapshot present;
  present.Save();
  // Runs even if `visit` throws. Only the tracked state is swapped; the world stays at the present
  // tick.
  const ScopeExit comeBack([&] { present.Restore(); });
  SafeFrame().tracked.Restore();
  visit();
}

void RollbackLockstep::ReturnToSafeState() {
  if (_simulatedTick > LastSafeTick()) ReturnToBefore(LastSafeTick() + 1);
}

}  // namespace tamrik
