/*
 * Puts one Lua script on a hero in a scene that gives cause for 33 events, then compares what it
 * received with a full table. The script defines no event functions: its __index metamethod makes
 * one for whatever key is looked up, and that function writes its arguments as text to the global
 * received. A later call of the same name overwrites the earlier text, so the comparison sees the
 * last call of each. The scene sets off many events by itself, the test provokes the rest, and the
 * hero's destruction has to come last.
 */
#include <tamrik/tamrik.h>

#include "tests/game/lua_test.h"

namespace tamrik {
namespace {

using AllEvents = test::LuaTest;

// Notes the arguments that each function gets after the table.
constexpr const char* witness = R"(
  received = {}
  local function describe(value)
    if type(value) ~= "userdata" then return math.type(value) or tostring(value) end
    if value.collider then return "hit on " .. tostring(value.collider) end
    if value.normalizedTime then return "state" end
    return value.width and "picture" or tostring(value)
  end
  local script = {}
  return setmetatable(script, {__index = function(_, key)
    return function(self, ...)
      assert(self == script)
      local arguments = table.pack(...)
      for i = 1, arguments.n do arguments[i] = describe(arguments[i]) end
      received[key] = table.concat(arguments, ", ")
      if key == "Awake" then
        TamrikFramework.Game.LuaMonoStateMachine.Initialize(
            self.gameObject:GetComponent(Engine.Animator), self.luaBehaviour)
      end
    end
  end}))";

// In each world a body rests on the hero, within reach of its trigger.
constexpr const char* stage = R"({"name": "stage", "children": [
  {"name": "hero", "components": [
    {"type": "TamrikFramework.Game.LuaBehaviour", "luaScript": "Lua/Witness.lua"},
    {"type": "Engine.Camera", "depth": 5},
    {"type": "Engine.BoxCollider"}, {"type": "Engine.SphereCollider", "radius": 1, "isTrigger": true},
    {"type": "Engine.BoxCollider2D"}, {"type": "Engine.CircleCollider2D", "radius": 1, "isTrigger": true},
    {"type": "Engine.Animator", "controller": "hero.asset.json"}]},
  {"name": "crate", "components": [
    {"type": "Engine.Transform", "localPosition": [0, 0.95, 0]},
    {"type": "Engine.BoxCollider"}, {"type": "Engine.Rigidbody"}]},
  {"name": "tile", "components": [
    {"type": "Engine.Transform", "localPosition": [0, 0.95, 0]},
    {"type": "Engine.BoxCollider2D"}, {"type": "Engine.Rigidbody2D"}]}]})";

// Jump lasts 0.1 seconds, so its event at 0.05 falls inside it, and the 0.1 second transition
// leaves frames in which both states play, as the two transition callbacks need. Both states carry
// the state machine behaviour, so entering, blending and leaving are each reported.
constexpr const char* controller = R"({"type": "Engine.AnimatorController", "layers": [
  {"ikPass": true, "states": [
    {"name": "Jump", "length": 0.1, "next": "Idle", "transitionDuration": 0.1,
     "events": [{"time": 0.05, "functionName": "OnAnimatorFrameEvent", "stringParameter": "hop"}],
     "behaviours": [{"type": "TamrikFramework.Game.LuaMonoStateMachine"}]},
    {"name": "Idle", "loop": true,
     "behaviours": [{"type": "TamrikFramework.Game.LuaMonoStateMachine"}]}]}]})";

// Holds 6 + 8 + 12 + 7 = 33 entries, keyed by function name.
std::map<std::string, std::string> Expected() {
  std::map<std::string, std::string> events = {
      {"OnAnimatorIK", "integer"},           {"OnAnimatorFrameEvent", "hop"},
      {"OnRenderImage", "picture, picture"}, {"OnParticleCollision", "tile (Engine.SceneObject)"},
      {"OnApplicationFocus", "false"},       {"OnApplicationPause", "false"}};
  for (const char* name : {"Awake", "Start", "Update", "FixedUpdate", "LateUpdate", "OnEnable",
                           "OnDisable", "OnDestroy"}) {
    // These functions get one argument, an explicit nil, which the witness writes as "nil". A call
    // with no argument at all would leave an empty string.
    events[name] = "nil";
  }
  for (const std::string phase : {"Enter", "Stay", "Exit"}) {
    events["OnTrigger" + phase] = "crate (Engine.BoxCollider)";
    events["OnCollision" + phase] = "hit on crate (Engine.BoxCollider)";
    events["OnTrigger" + phase + "2D"] = "tile (Engine.BoxCollider2D)";
    events["OnCollision" + phase + "2D"] = "hit on tile (Engine.BoxCollider2D)";
  }
  for (const std::string name :
       {"StateEnter", "TransitionToStateUpdate", "StatePostEnter", "StateNoTransitionUpdate",
        "StatePreExit", "TransitionFromStateUpdate", "StateExit"}) {
    events["OnSL" + name] = "hero (Engine.Animator), state, integer";
  }
  return events;
}

TEST_F(AllEvents, OneScriptHearsAllThirtyThreeFromTheRunningEngine) {
  Launch("demo", {{"Lua/GameMain.lua", "Packlet.InstantiateAsync('stage.prefab.json')"},
                  {"Lua/Witness.lua", witness},
                  {"stage.prefab.json", stage},
                  {"hero.asset.json", controller}});
  // The first half of the condition keeps it from indexing nil before the witness has run.
  // StateExit is the last callback of Jump, so by then the other six have come too.
  Until("received and received.OnSLStateExit");
  tamrik_screenshot((files / "screen.png").c_str());
  tamrik_set_focus(0);
  tamrik_set_paused(1);
  // Pausing and resuming both call OnApplicationPause. The resume must be second, for the table
  // expects the last value, false.
  tamrik_set_paused(0);
  // Both bodies fly up at 9 units a second. In ten frames of 0.02 seconds they rise by about 1.6,
  // out of the trigger's radius of 1, which brings the Exit events.
  Run(R"(
    local Find = Engine.SceneObject.Find
    Find("crate"):GetComponent(Engine.Rigidbody).velocity = Engine.Vector3(0, 9, 0)
    Find("tile"):GetComponent(Engine.Rigidbody2D).velocity = Engine.Vector2(0, 9)
    Engine.Physics.RaiseParticleCollision(Find("tile"), Find("hero")))");
  Frames(10);
  Run("Engine.Destroy(Engine.SceneObject.Find('hero'))");
  // Destroy takes effect in the course of a frame, so OnDisable and OnDestroy need this one. The
  // results survive the hero because received is a global.
  Frames();

  const auto received = Eval<std::map<std::string, std::string>>("received");
  EXPECT_EQ(received.size(), 33u);
  EXPECT_THAT(received, testing::ContainerEq(Expected()));
}

}  // namespace
}  // namespace tamrik
