/*
 * Gathers an object's animator, contact, particle, image and application events in one component
 * and routes them to Lua. Contacts, particles and the animator's IK pass come in through listener
 * base classes, state events through the public `OnSL…` methods, and a text message through
 * `ReceiveMessage`. Each event ends in `Forward` with a `Key` from the contract, which is also
 * what `Scripted` is instantiated with.
 */
#pragma once

#include "platform/contacts/listeners.h"
#include "platform/engine/animation/animator.h"
#include "platform/render/image_effect.h"
#include "runtime/scripting/component/lua_behaviour_contract.h"
#include "runtime/scripting/component/scripted.h"

namespace tamrik {

/// The component through which game content is written in Lua: it forwards the engine's events for
/// its object to the functions of a table.
class LuaBehaviour : public Scripted<engine::Component, LuaBehaviourContract>,
                     public engine::AnimatorIKListener,
                     public contacts::ContactListener<Vector2>,
                     public contacts::ContactListener<Vector3>,
                     public contacts::ParticleListener,
                     public render::ImageEffect {
 public:
  using Animator = engine::Animator;
  using StateInfo = const engine::AnimatorStateInfo&;

  // Called by the `LuaMonoStateMachine`s that are bound to this component.
  virtual void OnSLStateEnter(Animator& animator, StateInfo info, int layer);
  virtual void OnSLStatePostEnter(Animator& animator, StateInfo info, int layer);
  virtual void OnSLTransitionFromStateUpdate(Animator& animator, StateInfo info, int layer);
  virtual void OnSLStateNoTransitionUpdate(Animator& animator, StateInfo info, int layer);
  virtual void OnSLTransitionToStateUpdate(Animator& animator, StateInfo info, int layer);
  virtual void OnSLStatePreExit(Animator& animator, StateInfo info, int layer);
  virtual void OnSLStateExit(Animator& animator, StateInfo info, int layer);

  void OnAnimatorFrameEvent(const std::string& param) { Forward(Key::OnAnimatorFrameEvent, param); }

  // Takes one message name, compared exactly, and returns false for others. True means that the
  // name matched, not that the table has such a function, since `OnAnimatorFrameEvent` reports
  // nothing back.
  bool ReceiveMessage(const std::string& method, const std::string& text) override {
    if (method != "OnAnimatorFrameEvent") return false;
    OnAnimatorFrameEvent(text);
    return true;
  }

  // Depends on the script: a component whose table gave no `OnRenderImage` function answers false
  // and so asks for no image.
  bool WantsRenderImage() const override { return Handles(Key::OnRenderImage); }
  void OnRenderImage(render::RenderTexture& source, render::RenderTexture& destination) override {
    Forward(Key::OnRenderImage, source, destination);
  }

 protected:
  void OnApplicationFocus(bool focused) override { Forward(Key::OnApplicationFocus, focused); }
  void OnApplicationPause(bool paused) override { Forward(Key::OnApplicationPause, paused); }

 private:
  template <class Vector>
  using OtherCollider = const std::shared_ptr<contacts::Collider<Vector>>&;

  // Private overrides are still reached through the listener bases, because access is checked on
  // the type the caller uses. The `Vector2` and `Vector3` versions of a contact method override
  // different `ContactListener` bases, so both are needed.
  void OnAnimatorIK(int layer) override;
  void OnTrigger(contacts::Phase phase, OtherCollider<Vector2> other) override;
  void OnTrigger(contacts::Phase phase, OtherCollider<Vector3> other) override;
  void OnCollision(contacts::Phase phase, const contacts::Collision<Vector2>& collision) override;
  void OnCollision(contacts::Phase phase, const contacts::Collision<Vector3>& collision) override;
  void OnParticleCollision(engine::SceneObject& other) override;
};

}  // namespace tamrik
