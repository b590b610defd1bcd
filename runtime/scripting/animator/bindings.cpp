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
  lua::DeclareEnum<AnimatorEventTriggerType>(
      "AnimatorTools.AnimatorEventTriggerType",
      {{"NormalizedTime", NormalizedTime},
       {"EnterState", EnterState},
       {"ExitState", ExitState},
       {"NormalizedTimeOrExitState", NormalizedTimeOrExitState}});

  using Trigger = AnimatorEvent::AnimatorEventTrigger;
  Declare<Trigger>("AnimatorTools.AnimatorEvent.AnimatorEventTrigger")
      .Constructor<>()
      .Transient("_gameObject", &Trigger::_gameObject)
      .Field("eventName", &Trigger::eventName)
      .Field("eventTriggerType", &Trigger::eventTriggerType)
      .Field("normalizedTime", &Trigger::normalizedTime)
      .Property("TriggerEventTimes", &Trigger::TriggerEventTimes)
      .Method("TriggerEvent", &Trigger::TriggerEvent)
      .Method("UpdateEventTrigger(normalizedTime)", &Trigger::UpdateEventTrigger)
      .Method("Init", &Trigger::Init)
      .Method("ClearTriggerTimes", &Trigger::ClearTriggerTimes);

  Declare<AnimatorEvent, engine::StateBehaviour>("AnimatorTools.AnimatorEvent")
      .Constructor<>()
      .Field("eventTriggers", &AnimatorEvent::eventTriggers)
      .Method("OnStateEnter(animator, stateInfo, layerIndex)", &AnimatorEvent::OnStateEnter)
      .Method("OnStateUpdate(animator, stateInfo, layerIndex)", &AnimatorEvent::OnStateUpdate)
      .Method("OnStateExit(animator, stateInfo, layerIndex)", &AnimatorEvent::OnStateExit);
}

}  // namespace

void DeclareAnimatorBridges() {
  Declare<SealedSMB, engine::StateBehaviour>("TamrikFramework.Game.SealedSMB");
  Declare<LuaMonoStateMachine, SealedSMB>("TamrikFramework.Game.LuaMonoStateMachine")
      .Constructor<>()
      .Static("Initialize(animator, luaBehaviour)", &LuaMonoStateMachine::Initialize)
      .Method("InternalInitialize(animator, luaBehaviour)",
              &LuaMonoStateMachine::InternalInitialize);

  DeclareAnimatorEvent();

  Declare<AnimatorEventReceiverData>("AnimatorTools.AnimatorEventReceiverData")
      .Constructor<>()
      .Field("eventName", &AnimatorEventReceiverData::eventName)
      .Field("onTriggerEvent", &AnimatorEventReceiverData::onTriggerEvent);
  Declare<AnimatorEventReceiver, engine::Component>("AnimatorTools.AnimatorEventReceiver")
      .Field("events", &AnimatorEventReceiver::events)
      .Field("AddRemoveInActive", &AnimatorEventReceiver::AddRemoveInActive);
}

}  // namespace tamrik
