#pragma once

#include "platform/engine/animation/animator.h"

namespace tamrik {

enum class AnimatorEventTriggerType {
  NormalizedTime,
  EnterState,
  ExitState,
  NormalizedTimeOrExitState,  ///< Once a visit: at its time, or else at the exit.
};

/// Emits named events into the scripts' event centre at set points of its state.
class AnimatorEvent final : public engine::StateBehaviour {
 public:
  class AnimatorEventTrigger {
   public:
    Ref<engine::SceneObject> _gameObject;  ///< The animator's, from the state's entry on.
    std::string eventName = "Event Name";
    AnimatorEventTriggerType eventTriggerType = AnimatorEventTriggerType::NormalizedTime;
    float normalizedTime = 0;  ///< In loops.

    int TriggerEventTimes() const { return triggerEventTimes; }
    void Init() { _loopCount = 0; }
    void ClearTriggerTimes() { _loopCount = triggerEventTimes = 0; }

    /// Fires if the first loop that has not fired yet has reached the trigger's point.
    void UpdateEventTrigger(float stateTime);
    /// Not counted without a Lua state, or if the event centre fails; that failure is passed on.
    void TriggerEvent();

   private:
    int _loopCount = 0;
    int triggerEventTimes = 0;
  };

  std::vector<std::shared_ptr<AnimatorEventTrigger>> eventTriggers;

  void OnStateEnter(engine::Animator& animator, Info info, int layer) override;
  void OnStateUpdate(engine::Animator& animator, Info info, int layer) override;
  void OnStateExit(engine::Animator& animator, Info info, int layer) override;

 private:
  /// A copy without gaps: the event centre may change the list.
  std::vector<std::shared_ptr<AnimatorEventTrigger>> Triggers() const;

  bool HasNormalizedEvents = false;
};

}  // namespace tamrik
