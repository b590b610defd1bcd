#include "platform/engine/animation/bindings.h"

#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/animation/animator.h"
#include "platform/lua/declare.h"

namespace tamrik::engine {
namespace {

using lua::Declare;

void DeclareController() {
  Declare<AnimationEvent>("Engine.AnimationEvent")
      .Constructor<>()
      .Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("stringParameter", &AnimationEvent::stringParameter);

  Declare<AnimatorState>("Engine.AnimatorState")
      .Constructor<>()
      .Field("name", &AnimatorState::name)
      .Field("length", &AnimatorState::length)
      .Field("loop", &AnimatorState::loop)
      .Field("next", &AnimatorState::next)
      .Field("exitTime", &AnimatorState::exitTime)
      .Field("transitionDuration", &AnimatorState::transitionDuration)
      .Field("events", &AnimatorState::events)
      .Field("behaviours", &AnimatorState::behaviours);

  Declare<AnimatorLayer>("Engine.AnimatorLayer")
      .Constructor<>()
      .Field("name", &AnimatorLayer::name)
      .Field("ikPass", &AnimatorLayer::ikPass)
      .Field("states", &AnimatorLayer::states);

  Declare<AnimatorController, Object>("Engine.AnimatorController")
      .Constructor<>()
      .Field("layers", &AnimatorController::layers);

  Declare<StateBehaviour, Object>("Engine.StateBehaviour");
}

auto BehavioursOfType(Animator& animator, const lua::Type& type) {
  auto behaviours = animator.Behaviours();
  std::erase_if(behaviours,
                [&](const auto& each) { return !lua::Identify(*each).type->IsA(type); });
  return behaviours;
}

void DeclareAnimator() {
  using Info = AnimatorStateInfo;
  lua::DeclareValue<Info>("Engine.AnimatorStateInfo")
      .Property("fullPathHash", &Info::fullPathHash)
      .Property("shortNameHash", &Info::shortNameHash)
      .Property("normalizedTime", &Info::normalizedTime)
      .Property("length", &Info::length)
      .Property("loop", &Info::loop)
      .Method("IsName(name)", &Info::IsName);

  Declare<Animator, Component>("Engine.Animator")
      .StoredProperty("controller", &Animator::Controller, &Animator::SetController)
      .Property("layerCount", &Animator::LayerCount)
      .Static("StringToHash(name)", &HashStateName)
      .Method("Play(state, layer)", &Animator::Play)
      .Defaults(0)
      .Method("CrossFade(state, seconds, layer)", &Animator::CrossFade)
      .Defaults(0)
      .Method("IsInTransition(layer)", &Animator::IsInTransition)
      .Method("GetCurrentAnimatorStateInfo(layer)", &Animator::GetCurrentAnimatorStateInfo)
      .Method("GetNextAnimatorStateInfo(layer)", &Animator::GetNextAnimatorStateInfo)
      .Method("GetBehaviours(type)", &BehavioursOfType);
}

void DeclareCurve() {
  lua::DeclareValue<Keyframe>("Engine.Keyframe")
      .Constructor<float, float, float, float>("(time, value, inTangent, outTangent)")
      .Defaults(0, 0)
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);

  Declare<AnimationCurve>("Engine.AnimationCurve")
      .Constructor<>()
      .Constructor<std::vector<Keyframe>>("(keys)")
      .StoredProperty("keys", &AnimationCurve::Keys, &AnimationCurve::SetKeys)
      .Method("Evaluate(time)", &AnimationCurve::Evaluate);
}

}  // namespace

void DeclareAnimationTypes() {
  DeclareController();
  DeclareAnimator();
  DeclareCurve();
}

}  // namespace tamrik::engine
