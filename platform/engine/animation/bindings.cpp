/*
 * Makes the animation types available to Lua, with the descriptions of their members.
 * `DeclareAnimationTypes` runs three groups: the data of a controller, the animator with its state
 * info, and curves. Most entries bind straight to C++ members, so the rules on values are enforced
 * by the classes behind them and not here.
 */
#include "platform/engine/animation/bindings.h"

#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/animation/animator.h"
#include "platform/lua/declare.h"

namespace tamrik::engine {
namespace {

using lua::Declare;

// These types are plain data that a script may fill in any order, faulty values included. The
// checks come when the controller is given to an animator, whose layer players throw for a bad
// state.
void DeclareController() {
  // In a looping state of length 2, an event at 0.5 is sent at 0.5, 2.5, 4.5 and so on.
  Declare<AnimationEvent>("Engine.AnimationEvent")
      .Constructor<>()
      .Field("time", &AnimationEvent::time)
      .Describe(
          "Seconds from the start of a loop at which the event is sent, each time the state passes "
          "it.")
      .Field("functionName", &AnimationEvent::functionName)
      .Describe(
          "The method it calls on the components of the animator's object, such as "
          "`OnAnimatorFrameEvent`, which a Lua component passes on with `stringParameter`.")
      .Field("stringParameter", &AnimationEvent::stringParameter);

  // `exitTime` counts loops while the other times count seconds: with a length of 2, an exit time
  // of 1.5 starts the transition 3 seconds after the entry. `next` is looked up by name within the
  // same layer, so names must be unique there.
  Declare<AnimatorState>("Engine.AnimatorState")
      .Constructor<>()
      .Field("name", &AnimatorState::name)
      .Field("length", &AnimatorState::length)
      .Describe("Of one loop, in seconds.")
      .Field("loop", &AnimatorState::loop)
      .Describe(
          "Whether it plays on in further loops of `length`, sending its events again in each.")
      .Field("next", &AnimatorState::next)
      .Describe("The state that follows by itself; empty for none.")
      .Field("exitTime", &AnimatorState::exitTime)
      .Describe("When the transition to `next` begins, in loops.")
      .Field("transitionDuration", &AnimatorState::transitionDuration)
      .Describe("The cross-fade into `next`, in seconds.")
      .Field("events", &AnimatorState::events)
      .Describe("Sent as the state's time passes theirs; each must lie within `length`.")
      .Field("behaviours", &AnimatorState::behaviours)
      .Describe("Hear this state's entry, updates and exit.");

  // A layer needs at least one state, or setting the controller fails.
  Declare<AnimatorLayer>("Engine.AnimatorLayer")
      .Constructor<>()
      .Field("name", &AnimatorLayer::name)
      .Field("ikPass", &AnimatorLayer::ikPass)
      .Describe(
          "Calls `OnAnimatorIK(layerIndex)` on the object's components once every layer has been "
          "updated.")
      .Field("states", &AnimatorLayer::states)
      .Describe("The layer starts in the first.");

  Declare<AnimatorController, Object>("Engine.AnimatorController")
      .DescribeType(
          "What an animator plays; each animator works on a copy, with behaviours of its own.")
      .Constructor<>()
      .Field("layers", &AnimatorController::layers);

  Declare<StateBehaviour, Object>("Engine.StateBehaviour");
}

// Filters by the Lua class of each behaviour, so a script finds its own classes. `Behaviours`
// returns a new list, and erasing from it leaves the animator as it was; without a controller the
// result is empty.
auto BehavioursOfType(Animator& animator, const lua::Type& type) {
  auto behaviours = animator.Behaviours();
  std::erase_if(behaviours,
                [&](const auto& each) { return !lua::Identify(*each).type->IsA(type); });
  return behaviours;
}

void DeclareAnimator() {
  using Info = AnimatorStateInfo;
  // A snapshot taken at the call, which does not follow the layer afterwards. For the state `Run`
  // in the layer `Base`, the full hash is that of `Base.Run` and the short one that of `Run`.
  // After 3 seconds in a state of length 2, `normalizedTime` is 1.5.
  lua::DeclareValue<Info>("Engine.AnimatorStateInfo")
      .Property("fullPathHash", &Info::fullPathHash)
      .Describe("`StringToHash` of \"layer.state\".")
      .Property("shortNameHash", &Info::shortNameHash)
      .Describe("`StringToHash` of the state's name.")
      .Property("normalizedTime", &Info::normalizedTime)
      .Describe("Loops since the entry; it keeps growing in a state that does not loop.")
      .Property("length", &Info::length)
      .Describe("Of one loop, in seconds.")
      .Property("loop", &Info::loop)
      .Method("IsName(name)", &Info::IsName)
      .Describe("With or without the layer's name in front.");

  // The defaults of 0 stand for the last parameter, the layer. `Play` and `CrossFade` change
  // nothing until the next update, yet an unknown state or layer is an error at the call itself.
  // Without a controller there are no layers, so each call that takes one fails.
  Declare<Animator, Component>("Engine.Animator")
      .DescribeType(
          "Runs a controller's state machines, one a layer, by game time; it keeps time and raises "
          "events, and what moves is up to those who listen.")
      .StoredProperty("controller", &Animator::Controller, &Animator::SetController)
      .Describe(
          "Setting it starts afresh, with new behaviours; a faulty controller is an error and "
          "changes nothing.")
      .Property("layerCount", &Animator::LayerCount)
      .Static("StringToHash(name)", &HashStateName)
      .Describe("The same number for the same name, in every process.")
      .Method("Play(state, layer)", &Animator::Play)
      .Defaults(0)
      .Describe("Takes effect in the next animator update, ending a running transition there.")
      .Method("CrossFade(state, seconds, layer)", &Animator::CrossFade)
      .Defaults(0)
      .Describe("Fades into the state over `seconds` of game time, from the next animator update.")
      .Method("IsInTransition(layer)", &Animator::IsInTransition)
      .Describe("True while the layer fades from one state into the next; layers count from 0.")
      .Method("GetCurrentAnimatorStateInfo(layer)", &Animator::GetCurrentAnimatorStateInfo)
      .Describe("The state that the layer is in, or, in a transition, the one being faded out of.")
      .Method("GetNextAnimatorStateInfo(layer)", &Animator::GetNextAnimatorStateInfo)
      .Describe("The state being faded into; all zero outside a transition.")
      .Method("GetBehaviours(type)", &BehavioursOfType)
      .Describe("This animator's own state behaviours of that class, of every state and layer.");
}

void DeclareCurve() {
  // The defaults fill in the two tangents, so a key made from time and value alone is flat on both
  // sides.
  lua::DeclareValue<Keyframe>("Engine.Keyframe")
      .Constructor<float, float, float, float>("(time, value, inTangent, outTangent)")
      .Defaults(0, 0)
      .Describe("Tangents are slopes, in value per unit of time.")
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Describe("The slope with which the curve comes into the key.")
      .Field("outTangent", &Keyframe::outTangent)
      .Describe("The slope with which the curve leaves the key.");

  // `keys` goes through its setter, and the constructor with keys does too, because evaluation
  // relies on the sorting and the check made there.
  Declare<AnimationCurve>("Engine.AnimationCurve")
      .DescribeType("A cubic curve through its keys, level before the first and after the last.")
      .Constructor<>()
      .Constructor<std::vector<Keyframe>>("(keys)")
      .StoredProperty("keys", &AnimationCurve::Keys, &AnimationCurve::SetKeys)
      .Describe(
          "In order of time: setting them sorts them, and a key at a time that is not finite is an "
          "error.")
      .Method("Evaluate(time)", &AnimationCurve::Evaluate)
      .Describe("0 without keys.");
}

}  // namespace

void DeclareAnimationTypes() {
  DeclareController();
  DeclareAnimator();
  DeclareCurve();
}

}  // namespace tamrik::engine
