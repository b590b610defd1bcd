/*
 * Follows a visit to an animator state with two flags that outlive a single update: entering
 * clears the first, leaving clears the second, and the updates between set them. `Initialize` must
 * have bound a component first, since all three callbacks return early without one. The updates
 * read the animator's transition to choose what to send, so one update can send several callbacks
 * or none.
 */
#include "runtime/scripting/animator/lua_mono_state_machine.h"

namespace tamrik {

using engine::Animator;

void LuaMonoStateMachine::Initialize(Animator& animator, Ref<LuaBehaviour> luaBehaviour) {
  for (const auto& behaviour : animator.Behaviours()) {
    if (auto* machine = dynamic_cast<LuaMonoStateMachine*>(behaviour.get()))
      machine->InternalInitialize(animator, luaBehaviour);
  }
}

void LuaMonoStateMachine::InternalInitialize(Animator&, Ref<LuaBehaviour> luaBehaviour) {
  m_LuaBehaviour = std::move(luaBehaviour);
}

void LuaMonoStateMachine::OnStateEnter(Animator& animator, Info info, int layer, Controller) {
  if (!m_LuaBehaviour) return;
  m_FirstFrameHappened = false;
  m_LuaBehaviour->OnSLStateEnter(animator, info, layer);
}

void LuaMonoStateMachine::OnStateUpdate(Animator& animator, Info info, int layer, Controller) {
  const auto target = m_LuaBehaviour.Lock();
  if (!target || !animator.Owner().ActiveSelf()) return;
  const auto inTransition = [&] { return animator.IsInTransition(layer); };
  const auto isThis = [&](Info other) { return other.fullPathHash == info.fullPathHash; };

  if (inTransition() && isThis(animator.GetNextAnimatorStateInfo(layer)))
    target->OnSLTransitionToStateUpdate(animator, info, layer);
  // Tested before post-enter sets the flag, so the first update without a transition sends only
  // post-enter and the second is the first to come here.
  if (!inTransition() && m_FirstFrameHappened)
    target->OnSLStateNoTransitionUpdate(animator, info, layer);
  // The exchange stands last so that the flag is set only when pre-exit is due; later updates of
  // the same transition then find it true and skip this.
  if (inTransition() && m_FirstFrameHappened && !std::exchange(m_LastFrameHappened, true))
    target->OnSLStatePreExit(animator, info, layer);
  if (!inTransition() && !std::exchange(m_FirstFrameHappened, true))
    target->OnSLStatePostEnter(animator, info, layer);
  if (inTransition() && isThis(animator.GetCurrentAnimatorStateInfo(layer)))
    target->OnSLTransitionFromStateUpdate(animator, info, layer);
}

void LuaMonoStateMachine::OnStateExit(Animator& animator, Info info, int layer, Controller) {
  if (!m_LuaBehaviour) return;
  m_LastFrameHappened = false;
  m_LuaBehaviour->OnSLStateExit(animator, info, layer);
}

}  // namespace tamrik
