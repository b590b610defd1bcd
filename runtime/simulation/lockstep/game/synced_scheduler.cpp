/*
 * Runs Lua routines against a simulated clock. Start takes a routine's first step and queues it if
 * more is to come; each Update then steps those whose time has been reached.
 */
#include "runtime/simulation/lockstep/game/synced_scheduler.h"

#include "platform/lua/convert.h"

namespace tamrik {

void SyncedScheduler::Start(lua::Table routine) {
  if (!routine.GetFunction("MoveNext")) throw Error("a synchronised routine needs MoveNext");
  Waiting waiting{std::move(routine)};
  if (Step(waiting)) _routines.push_back(std::move(waiting));
}

void SyncedScheduler::Update() {
  const fixed::Fixed now = _clock();
  // By position: a step may start further routines, which wait for the next update.
  for (size_t i = 0, count = _routines.size(); i < count && i < _routines.size();) {
    if (_routines[i].resumeAt > now) {
      ++i;
      continue;
    }
    Waiting waiting = _routines[i];
    // Taken out before its step, so that a routine that throws is already gone. One that goes on
    // returns to the same place, keeping the order.
    _routines.erase(_routines.begin() + static_cast<std::ptrdiff_t>(i));
    --count;
    if (Step(waiting)) {
      _routines.insert(_routines.begin() + static_cast<std::ptrdiff_t>(i), std::move(waiting));
      ++count;
      ++i;
    }
  }
}

bool SyncedScheduler::Step(Waiting& waiting) {
  const lua::Function moveNext = waiting.routine.GetFunction("MoveNext");
  if (!moveNext || !moveNext.Invoke<std::optional<bool>>(waiting.routine).value_or(false)) {
    return false;
  }
  const auto wait = waiting.routine.Get<std::optional<fixed::Fixed>>("Current");
  // The wait counts from the clock now: at 2 seconds, a Current of 0.5 resumes at 2.5.
  waiting.resumeAt = _clock() + wait.value_or(fixed::Fixed());
  return true;
}

}  // namespace tamrik
