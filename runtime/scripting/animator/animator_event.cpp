/*
 * Fires each trigger at the entry, at the exit or at a point of the state's loops. `OnStateEnter`
 * prepares the triggers and has to come first, since it sets their object and the flag without
 * which updates do nothing. `OnStateUpdate` then compares the state's time with each trigger's own
 * loop count, and `OnStateExit` fires what is still owed. Each firing hands its arguments to Lua
 * through a global table.
 */
#include "runtime/scripting/animator/animator_event.h"

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/convert.h"
#include "runtime/scripting/kelto_env.h"

namespace tamrik {
namespace {

using enum AnimatorEventTriggerType;

bool IsStillOwed(const AnimatorEvent::AnimatorEventTrigger& trigger) {
  return trigger.eventTriggerType == NormalizedTimeOrExitState && trigger.TriggerEventTimes() <= 0;
}

}  // namespace

void AnimatorEvent::AnimatorEventTrigger::UpdateEventTrigger(float stateTime) {
  const auto loops = static_cast<float>(_loopCount);
  // Time is capped at the end of the loop in question, so a point above 1 is never reached here.
  // With a point of 0.5 and two loops done, a time of 7.9 is cut to 3, passes 2.5 and fires once;
  // later updates catch up on the other loops one by one.
  if (std::clamp(stateTime, 0.0f, loops + 1) >= normalizedTime + loops) {
    TriggerEvent();
    ++_loopCount;
  }
}

void AnimatorEvent::AnimatorEventTrigger::TriggerEvent() {
  lua::State* state = KeltoEnv::GetLuaEnv();
  if (!state) return;
  const lua::Table globals = state->Globals();
  const lua::Table arguments = state->NewTable();
  arguments.Set("GameObject", _gameObject);
  arguments.Set("EventString", eventName);

  globals.Set("animEventArgs", arguments);
  // Runs even if the chunk throws, so the arguments do not linger among the globals.
  const ScopeExit clear = [&] {
    if (globals) Guarded([&] { globals.Set("animEventArgs", nullptr); });
  };
  state->Run("Tamrik.EventCenter.Emit('AnimEvent', animEventArgs)", "chunk");
  ++triggerEventTimes;
}

auto AnimatorEvent::Triggers() const -> std::vector<std::shared_ptr<AnimatorEventTrigger>> {
  auto triggers = eventTriggers;
  std::erase(triggers, nullptr);
  return triggers;
}

void AnimatorEvent::OnStateEnter(engine::Animator& animator, Info info, int) {
  for (const auto& trigger : Triggers()) {
    trigger->_gameObject = &animator.Owner();
    switch (trigger->eventTriggerType) {
      case EnterState:
        trigger->TriggerEvent();
        break;
      case NormalizedTime:
        HasNormalizedEvents = true;
        trigger->Init();
        trigger->UpdateEventTrigger(info.normalizedTime);
        break;
      case NormalizedTimeOrExitState:
        HasNormalizedEvents = true;
        // This type does not fire here, even at point 0: its first check comes with an update.
        trigger->ClearTriggerTimes();
        break;
      case ExitState:
        break;
    }
  }
}

void AnimatorEvent::OnStateUpdate(engine::Animator&, Info info, int) {
  // If the point is 0.95 and updates come at 0.9 and 1.05, a state that does not loop leaves a
  // `NormalizedTimeOrExitState` trigger to the exit.
  if (!HasNormalizedEvents || (!info.loop && info.normalizedTime > 1)) return;
  for (const auto& trigger : Triggers()) {
    if (trigger->eventTriggerType == NormalizedTime || IsStillOwed(*trigger))
      trigger->UpdateEventTrigger(info.normalizedTime);
  }
}

void AnimatorEvent::OnStateExit(engine::Animator&, Info, int) {
  for (const auto& trigger : Triggers()) {
    if (trigger->eventTriggerType == ExitState || IsStillOwed(*trigger)) trigger->TriggerEvent();
  }
}

}  // namespace tamrik
