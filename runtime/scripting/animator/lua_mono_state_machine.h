#pragma once

#include "runtime/scripting/component/lua_behaviour.h"

namespace tamrik {

/// A state behaviour that hears of states only through the callbacks with the controller.
class SealedSMB : public engine::StateBehaviour {
 public:
  using StateBehaviour::OnStateEnter, StateBehaviour::OnStateUpdate, StateBehaviour::OnStateExit;

  void OnStateEnter(engine::Animator&, Info, int) final {}
  void OnStateUpdate(engine::Animator&, Info, int) final {}
  void OnStateExit(engine::Animator&, Info, int) final {}

 protected:
  SealedSMB() = default;
};

/// Turns a state's three callbacks into the seven finer ones of a `LuaBehaviour`. It is silent
/// unless it is bound to a live one.
class LuaMonoStateMachine final : public SealedSMB {
 public:
  using Controller = const engine::AnimatorController&;
  using SealedSMB::OnStateEnter, SealedSMB::OnStateUpdate, SealedSMB::OnStateExit;

  /// Binds every such behaviour of the animator.
  static void Initialize(engine::Animator& animator, Ref<LuaBehaviour> luaBehaviour);
  void InternalInitialize(engine::Animator& animator, Ref<LuaBehaviour> luaBehaviour);

  void OnStateEnter(engine::Animator& animator, Info info, int layer, Controller) override;
  void OnStateUpdate(engine::Animator& animator, Info info, int layer, Controller) override;
  void OnStateExit(engine::Animator& animator, Info info, int layer, Controller) override;

 private:
  Ref<LuaBehaviour> m_LuaBehaviour;
  bool m_FirstFrameHappened = false;  ///< This visit's post-enter has been sent.
  bool m_LastFrameHappened = false;   ///< And its pre-exit.
};

}  // namespace tamrik
