/*
 * Turns animator, contact and particle callbacks into calls of the component's Lua functions. Each
 * method picks a `Key` and hands it to `Forward` with the event's arguments, keeping no state of
 * its own. Contacts take one more step: they arrive with a phase, which `Choose` maps to one of
 * three keys, and the vector type of the overload decides between the `2D` names and the plain
 * ones.
 */
#include "runtime/scripting/component/lua_behaviour.h"

namespace tamrik {
namespace {

using contacts::Collision;
using contacts::Phase;

// The order here is enter, stay, exit, while the `Key` enum lists enter, exit, stay. The three
// keys share one type, so swapped arguments would still compile and call the wrong function.
// `Phase::Stay` with the 3D trigger keys gives `OnTriggerStay`; a phase that is neither enter nor
// stay counts as exit.
template <class Key>
Key Choose(Phase phase, Key enter, Key stay, Key exit) {
  return phase == Phase::Enter ? enter : phase == Phase::Stay ? stay : exit;
}

}  // namespace

void LuaBehaviour::OnSLStateEnter(Animator& animator, StateInfo info, int layer) {
  Forward(Key::OnSLStateEnter, animator, info, layer);
}

void LuaBehaviour::OnSLStatePostEnter(Animator& animator, StateInfo info, int layer) {
  Forward(Key::OnSLStatePostEnter, animator, info, layer);
}

void LuaBehaviour::OnSLTransitionFromStateUpdate(Animator& animator, StateInfo info, int layer) {
  Forward(Key::OnSLTransitionFromStateUpdate, animator, info, layer);
}

void LuaBehaviour::OnSLStateNoTransitionUpdate(Animator& animator, StateInfo info, int layer) {
  Forward(Key::OnSLStateNoTransitionUpdate, animator, info, layer);
}

void LuaBehaviour::OnSLTransitionToStateUpdate(Animator& animator, StateInfo info, int layer) {
  Forward(Key::OnSLTransitionToStateUpdate, animator, info, layer);
}

void LuaBehaviour::OnSLStatePreExit(Animator& animator, StateInfo info, int layer) {
  Forward(Key::OnSLStatePreExit, animator, info, layer);
}

void LuaBehaviour::OnSLStateExit(Animator& animator, StateInfo info, int layer) {
  Forward(Key::OnSLStateExit, animator, info, layer);
}

void LuaBehaviour::OnAnimatorIK(int layer) { Forward(Key::OnAnimatorIK, layer); }

void LuaBehaviour::OnTrigger(Phase phase, OtherCollider<Vector2> other) {
  Forward(Choose(phase, Key::OnTriggerEnter2D, Key::OnTriggerStay2D, Key::OnTriggerExit2D), other);
}

void LuaBehaviour::OnTrigger(Phase phase, OtherCollider<Vector3> other) {
  Forward(Choose(phase, Key::OnTriggerEnter, Key::OnTriggerStay, Key::OnTriggerExit), other);
}

void LuaBehaviour::OnCollision(Phase phase, const Collision<Vector2>& collision) {
  Forward(Choose(phase, Key::OnCollisionEnter2D, Key::OnCollisionStay2D, Key::OnCollisionExit2D),
          collision);
}

void LuaBehaviour::OnCollision(Phase phase, const Collision<Vector3>& collision) {
  Forward(Choose(phase, Key::OnCollisionEnter, Key::OnCollisionStay, Key::OnCollisionExit),
          collision);
}

void LuaBehaviour::OnParticleCollision(engine::SceneObject& other) {
  Forward(Key::OnParticleCollision, other);
}

}  // namespace tamrik
