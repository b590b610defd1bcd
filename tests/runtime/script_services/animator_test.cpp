#include "tests/game/lua_test.h"

namespace tamrik {
namespace {

using testing::HasSubstr;

/// Runs an animator, an eighth of a second a frame, and notes what its script hears.
class AnimatorTest : public test::LuaTest {
 protected:
  // Expects the JSON array of layers alone and wraps it in a controller, a component and a prefab.
  // The script writes A for the state "Base.A" and B for any other, which works because a layer
  // without a name is called "Base".
  void Load(const std::string& layers) {
    Launch("demo", {{"hero.prefab.json", R"({"name": "hero", "components": [
        {"type": "Engine.Animator", "controller": {"layers": )" +
                                             layers + "}}]}"}});
    Run("handle = Packlet.LoadAssetAsync('hero.prefab.json')");
    // The prefab loads asynchronously, and Instantiate needs the finished asset.
    Until("handle.asset");
    // The event centre asserts that the global animEventArgs is the very table it was handed, so a
    // failed assertion shows up as a missing entry in the list. State callbacks reach the script
    // only after Initialize has tied the animator to the behaviour.
    Run(R"(
      heard = {}
      function hear(text) heard[#heard + 1] = text end
      Tamrik = {EventCenter = {Emit = function(event, args)
        assert(event == "AnimEvent" and args.GameObject == hero and args == animEventArgs)
        hear(args.EventString)
      end}}

      local script = {OnAnimatorFrameEvent = function(_, text) hear(text) end,
                      OnAnimatorIK = function(_, layer) hear("IK" .. layer) end}
      for _, name in ipairs{"StateEnter", "TransitionToStateUpdate", "StatePostEnter", "StateExit",
          "StateNoTransitionUpdate", "StatePreExit", "TransitionFromStateUpdate"} do
        script["OnSL" .. name] = function(_, _, info)
          hear((info:IsName("Base.A") and "A" or "B") .. name)
        end
      end
      hero = Engine.Instantiate(handle.asset)
      animator = hero:GetComponent(Engine.Animator)
      behaviour = hero:AddComponent(TamrikFramework.Game.LuaBehaviour)
      behaviour:Initialize(script)
      TamrikFramework.Game.LuaMonoStateMachine.Initialize(animator, behaviour))");
  }

  /// A bar after each frame.
  std::string Heard(int frames, double seconds = 0.125) {
    std::string all;
    while (frames-- > 0) {
      Frames(1, seconds);
      // Reads and empties the list in one step, so that no entry is counted for two frames.
      all +=
          Run("local text = table.concat(heard, ' '); heard = {}; return text").As<std::string>();
      all += '|';
    }
    return all;
  }
};

TEST_F(AnimatorTest, ATransitionGivesTheSevenStateCallbacksInOrder) {
  Load(R"([{"states": [
      {"name": "A", "length": 0.25, "next": "B", "transitionDuration": 0.25,
       "behaviours": [{"type": "TamrikFramework.Game.LuaMonoStateMachine"}]},
      {"name": "B", "behaviours": [{"type": "TamrikFramework.Game.LuaMonoStateMachine"}]}]}])");
  // A second animator of the same controller has behaviours of its own, which stay unbound.
  Run("Engine.Instantiate(handle.asset)");
  // A lasts 0.25 seconds, so the transition starts in frame 3, at 0.25. It takes another 0.25, so
  // frame 4 is halfway and frame 5, at 0.5, completes it: A exits and B has its StatePostEnter. In
  // the frames of the blend neither state gets its StateNoTransitionUpdate.
  EXPECT_EQ(Heard(6),
            "AStateEnter AStatePostEnter|AStateNoTransitionUpdate|"
            "BStateEnter AStatePreExit ATransitionFromStateUpdate BTransitionToStateUpdate|"
            "ATransitionFromStateUpdate BTransitionToStateUpdate|"
            "AStateExit BStatePostEnter|BStateNoTransitionUpdate|");

  // Play switches at once: exit, enter and post enter share one frame, with no transition
  // callbacks between them.
  Run("animator:Play('A')");
  EXPECT_EQ(Heard(1), "BStateExit AStateEnter AStatePostEnter|");
  Run("hero:SetActive(false)");
  // An inactive hero hears nothing, not even a StateExit.
  EXPECT_EQ(Heard(2), "||");
  Run("hero:SetActive(true); Engine.Destroy(behaviour)");
  // A goes on where it stood, without a new StateEnter. The destroyed behaviour still hears the
  // first frame, because the destruction takes effect later, and after that the animator plays on
  // unheard.
  EXPECT_EQ(Heard(3), "AStateNoTransitionUpdate|||");
}

TEST_F(AnimatorTest, TriggersFireOnceALoopAndCatchUpAfterAJump) {
  Load(R"([{"states": [{"name": "A", "length": 0.5, "loop": true, "behaviours": [
      {"type": "AnimatorTools.AnimatorEvent", "eventTriggers": [
          {"eventName": "half", "normalizedTime": 0.5},
          {"eventName": "in", "eventTriggerType": "EnterState"},
          {"eventName": "out", "eventTriggerType": "ExitState"},
          {"eventName": "once", "eventTriggerType": 3, "normalizedTime": 0.25}]}]}]}])");
  // Each frame adds 0.125 / 0.5 = 0.25 to the normalized time. So "once" comes at 0.25 in frame 2,
  // and "half" at 0.5 in frame 3 and at 1.5 in frame 7, while "once" stays silent in the second
  // loop.
  EXPECT_EQ(Heard(8), "in|once|half||||half||");
  // The time jumps from 1.75 to 4.75, past the points 2.5, 3.5 and 4.5. A trigger fires once a
  // frame, so one event comes now and two are owed.
  EXPECT_EQ(Heard(1, 1.5), "half|");
  // With a step of 0 no time passes, yet the two owed events still come, one a frame.
  EXPECT_EQ(Heard(4, 0), "half|half|||");
  Run("animator:Play('A')");
  EXPECT_EQ(Heard(3), "out in|once|half|");
  // The counts run on across entries: "half" fired five times before Play and once after it, and
  // "in" once for each of the two entries.
  Run(R"(
    local triggers = animator:GetBehaviours(AnimatorTools.AnimatorEvent)[1].eventTriggers
    assert(triggers[1].TriggerEventTimes == 6 and triggers[2].TriggerEventTimes == 2)
    assert(animEventArgs == nil))");
}

TEST_F(AnimatorTest, AScriptDrivesATriggerByHand) {
  // No animator is needed, since the trigger takes the normalized time as an argument. At 2.7 the
  // points 0.5, 1.5 and 2.5 are due, so three of the four calls fire and the last does nothing.
  // Init makes the first point due again, and TriggerEvent fires and counts without looking at the
  // time.
  Run(R"(
    local fired = 0
    Tamrik = {EventCenter = {Emit = function(_, args)
      assert(args.EventString == "by hand")
      fired = fired + 1
    end}}
    local Types = AnimatorTools.AnimatorEventTriggerType
    local trigger = AnimatorTools.AnimatorEvent.AnimatorEventTrigger()
    assert(trigger.eventName == "Event Name" and trigger.eventTriggerType == Types.NormalizedTime)
    trigger.eventName, trigger.normalizedTime = "by hand", 0.5
    trigger:UpdateEventTrigger(0.4)
    assert(fired == 0)
    for _ = 1, 4 do trigger:UpdateEventTrigger(2.7) end  -- Catches up a loop at a time.
    assert(fired == 3 and trigger.TriggerEventTimes == 3)
    trigger:Init()
    trigger:UpdateEventTrigger(0.5)
    trigger:ClearTriggerTimes()
    assert(fired == 4 and trigger.TriggerEventTimes == 0)
    trigger:TriggerEvent()
    assert(fired == 5 and trigger.TriggerEventTimes == 1 and animEventArgs == nil))");
}

TEST_F(AnimatorTest, APointThatAOneShotStateStepsOverFiresOnlyAsAFallbackAtTheExit) {
  Load(R"([{"states": [{"name": "A", "length": 0.3, "next": "B", "exitTime": 1.5, "behaviours": [
      {"type": "AnimatorTools.AnimatorEvent", "eventTriggers": [
          {"eventName": "never", "normalizedTime": 0.98},
          {"eventName": "late", "eventTriggerType": 3, "normalizedTime": 0.98}]}]},
      {"name": "B"}]}])");
  // A frame adds 0.125 / 0.3, about 0.42, so the time goes from 0.83 to 1.25 and no frame falls
  // between 0.98 and the end of the state. The exit time 1.5 is passed in frame 5, at 1.67, and
  // there the trigger of type 3 makes up for its missed point.
  EXPECT_EQ(Heard(6), "||||late||");
}

TEST_F(AnimatorTest, AFailingEventCentreLeavesNoArgumentsBehindAndIsTriedAgain) {
  Load(R"([{"states": [{"name": "A", "behaviours": [
      {"type": "AnimatorTools.AnimatorEvent", "eventTriggers": [{"eventName": "now"}]}]}]}])");
  Run("emit = Tamrik.EventCenter.Emit; Tamrik.EventCenter.Emit = function() error('deaf') end");
  EXPECT_EQ(Heard(1), "|");
  EXPECT_THAT(TakeErrors(), HasSubstr("deaf"));
  Run("assert(animEventArgs == nil); Tamrik.EventCenter.Emit = emit");
  // The failed call did not count as fired, so the trigger tries again in the next frame, succeeds
  // and is then done.
  EXPECT_EQ(Heard(2), "now||");
}

TEST_F(AnimatorTest, ClipEventsComeEachLoopAndTheIKPassFollowsTheLayers) {
  Load(R"([{"states": [{"name": "A", "length": 0.25, "loop": true, "events": [
               [0.25, "OnAnimatorFrameEvent", "end"], [0.1, "OnAnimatorFrameEvent", "step"]]}]},
           {"name": "Arms", "ikPass": true, "states": [
               {"name": "Wave", "length": 0.25, "events": [[0, "OnAnimatorEvent", "wave"]]}]}])");
  Run(R"(
    local entry = AnimatorTools.AnimatorEventReceiverData()
    entry.eventName = "wave"
    entry.onTriggerEvent:Add(function() hear("waved") end)
    hero:AddComponent(AnimatorTools.AnimatorEventReceiver).events = {entry})");
  // A frame plays the events from its old time up to, but not including, its new one. Thus "wave"
  // at 0 comes in the first frame that moves, and "end" at 0.25 waits until frame 4, where "step"
  // of the next loop, at 0.35, follows it.
  EXPECT_EQ(Heard(4), "IK1|step waved IK1|IK1|end step IK1|");
  // From 0.375 to 0.875 the clip passes 0.5, 0.6, 0.75 and 0.85: two whole loops of events, but a
  // single IK pass.
  EXPECT_EQ(Heard(1, 0.5), "end step end step IK1|");
}

TEST_F(AnimatorTest, AFaultyControllerIsRefusedAndTheOldOneKeepsPlaying) {
  Load(R"([{"states": [{"name": "A"}]}])");
  // Each key of the table is a piece of the expected message. Every round builds a fresh
  // controller with one fault, so the unspecified order of pairs does not matter.
  Run(R"(
    for fault, fields in pairs{["has no state 'Z'"] = {next = "Z"}, ["length"] = {length = 0},
                               ["exit time"] = {exitTime = 0 / 0}} do
      local state, layer = Engine.AnimatorState(), Engine.AnimatorLayer()
      local controller = Engine.AnimatorController()
      for key, value in pairs(fields) do state[key] = value end
      layer.states = {state}
      controller.layers = {layer}
      fails(fault, function() animator.controller = controller end)
    end
    fails("no state 'Z'", animator.Play, animator, "Z")
    fails("no layer 1", animator.Play, animator, "A", 1)
    assert(animator:GetCurrentAnimatorStateInfo(0):IsName("A")))");
}

}  // namespace
}  // namespace tamrik
