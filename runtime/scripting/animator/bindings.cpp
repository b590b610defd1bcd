/*
 * Declares to Lua the types that link animator states and clip events with scripts.
 * `DeclareAnimatorBridges` is the entry point and takes in `DeclareAnimatorEvent` on its way. The
 * quoted names are what scripts write, so changing one breaks the scripts that use it, while a C++
 * member can be renamed freely as long as its string stays.
 */
#include "runtime/scripting/animator/bindings.h"

#include "platform/lua/declare.h"
#include "runtime/scripting/animator/animator_event.h"
#include "runtime/scripting/animator/animator_event_receiver.h"
#include "runtime/scripting/animator/lua_mono_state_machine.h"

namespace tamrik {
namespace {

using lua::Declare;

void DeclareAnimatorEvent() {
  using enum AnimatorEventTriggerType;
  // Scripts know the values by these names, so a new enumerator needs a row here as well.
  lua::DeclareEnum<AnimatorEventTriggerType>(
      "AnimatorTools.AnimatorEventTriggerType",
      {{"NormalizedTime", NormalizedTime},
       {"EnterState", EnterState},
       {"ExitState", ExitState},
       {"NormalizedTimeOrExitState", NormalizedTimeOrExitState}});

  using Trigger = AnimatorEvent::AnimatorEventTrigger;
  // The two counters behind these methods are separate. A script that calls `TriggerEvent` raises
  // the count of firings but not that of loops: a `NormalizedTimeOrExitState` trigger then counts
  // as settled and does not fire again in this visit, while a `NormalizedTime` one still fires at
  // its point. `Init` resets only the loops. `ClearTriggerTimes` resets both, so a settled trigger
  // is owed once more. With a point of 0.25 and three loops counted, `UpdateEventTrigger` waits
  // for 3.25.
  Declare<Trigger>("AnimatorTools.AnimatorEvent.AnimatorEventTrigger")
      .DescribeType(
          "One named event of an `AnimatorEvent`: firing runs "
          "`Tamrik.EventCenter.Emit('AnimEvent', animEventArgs)`, which the game's scripts "
          "provide.")
      .Constructor<>()
      .Transient("_gameObject", &Trigger::_gameObject)
      .Describe("The animator's object, from the state's entry on.")
      .Field("eventName", &Trigger::eventName)
      .Describe("`animEventArgs.EventString` when it fires; \"Event Name\" by default.")
      .Field("eventTriggerType", &Trigger::eventTriggerType)
      .Describe(
          "At the state's entry, its exit, a point of each loop (`NormalizedTime`), or that point "
          "with the exit as a fallback, once a visit.")
      .Field("normalizedTime", &Trigger::normalizedTime)
      .Describe("The point of a loop, in loops: 0.5 is halfway through.")
      .Property("TriggerEventTimes", &Trigger::TriggerEventTimes)
      .Describe("How many times it has fired in this visit of the state.")
      .Method("TriggerEvent", &Trigger::TriggerEvent)
      .Describe(
          "Fires now. Not counted without a Lua state, or if the event centre fails; that failure "
          "is passed on, and the firing is tried again on the next update.")
      .Method("UpdateEventTrigger(normalizedTime)", &Trigger::UpdateEventTrigger)
      .Describe("Fires if the first loop that has not fired yet has reached the trigger's point.")
      .Method("Init", &Trigger::Init)
      .Describe("Starts the count of loops afresh, as a state's entry does.")
      .Method("ClearTriggerTimes", &Trigger::ClearTriggerTimes)
      .Describe("Starts the counts of loops and firings afresh.");

  // Scripts may edit `eventTriggers` while the state runs, but only the entry gives a trigger its
  // object and switches on the checks at updates. A `NormalizedTime` trigger added to a behaviour
  // that had no timed ones therefore stays silent until the next entry. One added from within a
  // firing is left out of the pass under way, which works on a copy of the list.
  Declare<AnimatorEvent, engine::StateBehaviour>("AnimatorTools.AnimatorEvent")
      .DescribeType(
          "A state behaviour that emits named events into the scripts' event centre at set points "
          "of its state.")
      .Constructor<>()
      .Field("eventTriggers", &AnimatorEvent::eventTriggers)
      .Describe("Each fires at its own point of the state.")
      .Method("OnStateEnter(animator, stateInfo, layerIndex)", &AnimatorEvent::OnStateEnter)
      .Describe(
          "What the animator calls as the state is entered: fires the `EnterState` triggers and "
          "starts the loop counts of the others.")
      .Method("OnStateUpdate(animator, stateInfo, layerIndex)", &AnimatorEvent::OnStateUpdate)
      .Describe(
          "What it calls at each update: fires the triggers whose point the state has passed; a "
          "state that does not loop stops firing after its first loop.")
      .Method("OnStateExit(animator, stateInfo, layerIndex)", &AnimatorEvent::OnStateExit)
      .Describe(
          "What it calls as the state is left: fires the `ExitState` triggers, and those still "
          "owed a firing with the exit as a fallback.");
}

}  // namespace

void DeclareAnimatorBridges() {
  // Declared without a constructor, ahead of `LuaMonoStateMachine`, which names it as its base.
  Declare<SealedSMB, engine::StateBehaviour>("TamrikFramework.Game.SealedSMB")
      .DescribeType(
          "A state behaviour that hears of states only through the callbacks that come with the "
          "controller.");
  Declare<LuaMonoStateMachine, SealedSMB>("TamrikFramework.Game.LuaMonoStateMachine")
      .DescribeType(
          "Turns a state's three callbacks into the seven `OnSL…` ones of a `LuaBehaviour`'s "
          "table; silent until it is bound to a live one.")
      .Constructor<>()
      .Static("Initialize(animator, luaBehaviour)", &LuaMonoStateMachine::Initialize)
      .Describe(
          "Binds every such behaviour of the animator to the component; do this yourself, nothing "
          "binds them by itself.")
      .Method("InternalInitialize(animator, luaBehaviour)",
              &LuaMonoStateMachine::InternalInitialize)
      .Describe("Binds this one behaviour.");

  DeclareAnimatorEvent();

  // The name is compared exactly, case included. Entries that share a name are all raised, in the
  // order of the list.
  Declare<AnimatorEventReceiverData>("AnimatorTools.AnimatorEventReceiverData")
      .DescribeType("One named event of an `AnimatorEventReceiver`.")
      .Constructor<>()
      .Field("eventName", &AnimatorEventReceiverData::eventName)
      .Field("onTriggerEvent", &AnimatorEventReceiverData::onTriggerEvent)
      .Describe("Raised when a clip event \"OnAnimatorEvent\" names `eventName`.");
  // No constructor is declared here, unlike for the entries it holds. A message is handled on a
  // copy of `events`, so an entry that a listener adds is first heard at the next message, and one
  // that it removes may still be raised in this one. Destroying the component empties the list, so
  // scripts have to fill it again for a new one.
  Declare<AnimatorEventReceiver, engine::Component>("AnimatorTools.AnimatorEventReceiver")
      .DescribeType(
          "Hears the clip events named \"OnAnimatorEvent\" and raises the entries whose "
          "`eventName` is the event's text.")
      .Field("events", &AnimatorEventReceiver::events)
      .Field("AddRemoveInActive", &AnimatorEventReceiver::AddRemoveInActive)
      .Describe("Has no effect; templates may set it.");
}

}  // namespace tamrik
