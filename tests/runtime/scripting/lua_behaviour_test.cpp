/*
 * Runs a Lua behaviour through frames and checks which functions of its table are called, in what
 * order and with what arguments. Lua functions append to the global calls, C++ advances the
 * frames, and TakeCalls returns the record and empties it, so an expectation covers just what
 * happened since the one before. The second fixture adds five more behaviours that change one
 * another in the middle of an update.
 */
#include <tamrik/tamrik.h>

#include "tests/game/lua_test.h"

namespace tamrik {
namespace {

using testing::HasSubstr;

class LuaBehaviourTest : public test::LuaTest {
 protected:
  // Counting with select means that an event without a value must still pass an explicit nil. The
  // comparison with nil, rather than a test for truth, keeps false in the record, as in
  // OnApplicationFocus=false.
  LuaBehaviourTest() {
    Run(R"(
      Game = TamrikFramework.Game
      object = Engine.SceneObject('hero')
      behaviour = object:AddComponent(Game.LuaBehaviour)
      calls = {}
      function recorder(...)
        local script = {}
        for _, key in ipairs{...} do
          script[key] = function(...)
            local self, value = ...
            assert(self == script and select('#', ...) == 2)
            calls[#calls + 1] = value == nil and key or key .. '=' .. tostring(value)
          end
        end
        return script
      end)");
  }

  std::string TakeCalls() {
    return Run("local all = table.concat(calls, ' '); calls = {}; return all").As<std::string>();
  }
};

// Awake and OnEnable are in the table, yet the first frame brings neither: the component was added
// in the fixture, before Initialize gave it any functions.
TEST_F(LuaBehaviourTest, ForwardsTheEngineEventsInOrder) {
  Run(R"(behaviour:Initialize(recorder('Awake', 'Start', 'Update', 'FixedUpdate', 'LateUpdate',
    'OnEnable', 'OnDisable', 'OnDestroy', 'OnApplicationFocus', 'OnApplicationPause')))");
  Frames();
  EXPECT_EQ(TakeCalls(), "Start FixedUpdate Update LateUpdate");

  Run("object:SetActive(false)");
  Frames();
  Run("object:SetActive(true)");
  tamrik_set_focus(0);
  tamrik_set_paused(1);
  Frames();
  tamrik_set_paused(0);
  EXPECT_EQ(TakeCalls(),
            "OnDisable OnEnable OnApplicationFocus=false OnApplicationPause=true "
            "OnApplicationPause=false");

  // Destruction waits for the end of the frame, so one last round of updates precedes OnDisable;
  // the second frame adds nothing.
  Run("Engine.Destroy(object)");
  Frames(2);
  EXPECT_EQ(TakeCalls(), "FixedUpdate Update LateUpdate OnDisable OnDestroy");
}

TEST_F(LuaBehaviourTest, LooksUpFunctionsOnlyWhenInitialised) {
  Run("script = recorder('LateUpdate'); behaviour:Initialize(script)");
  Frames();
  Run("script.LateUpdate = nil; script.Update = function() calls[#calls + 1] = 'new' end");
  Frames();
  EXPECT_EQ(TakeCalls(), "LateUpdate LateUpdate");
  // A behaviour that has a table keeps it and ignores the argument, but the call still looks its
  // functions up again.
  Run("behaviour:Initialize({ignored = true}); assert(behaviour.luaTable == script)");
  Frames();
  EXPECT_EQ(TakeCalls(), "new");
}

// The name ui.button is a path, which fails while script.ui is missing. The failed call has
// already stored script, so the next Initialize needs no argument. The injected gameObject loses
// to the behaviour's own. OnDestroy still sees the written values; they are cleared after it.
TEST_F(LuaBehaviourTest, WritesIntoItsTableAndClearsWhatItWrote) {
  Run(R"(
    local function entry(class, name, value)
      local record = class()
      record.name, record.value = name, value
      return record
    end
    button = Engine.SceneObject('button')
    behaviour.injections = {entry(Game.Injection, 'ui.button', button),
                            entry(Game.Injection, 'gameObject', button)}
    behaviour.arguments = {entry(Game.Arguments, 'title', 'Hello')}
    script = {own = 1, OnDestroy = function(self) whole = self.ui.button and self.title end}
    fails('ui.button', behaviour.Initialize, behaviour, script)
    script.ui = {}
    behaviour:Initialize()
    assert(script.ui.button == button and script.title == 'Hello' and script.gameObject == object)
    assert(script.transform == object.transform and script.luaBehaviour == behaviour)
    Engine.Destroy(behaviour))");
  Frames();
  Run(R"(
    assert(whole == 'Hello' and script.own == 1 and next(script.ui) == nil)
    assert(not (script.title or script.gameObject or script.transform or script.luaBehaviour)))");
}

TEST_F(LuaBehaviourTest, AnErrorIsLoggedWithItsTracebackAndTheFrameGoesOn) {
  // The definition of deep stays on the chunk's first line to give test:1. It is called as a
  // statement because a tail call would lose its name in the traceback.
  Run(R"(local function deep() error('boom') end
    script = recorder('LateUpdate')
    script.Update = function() deep() end
    behaviour:Initialize(script))");
  Frames(2);
  EXPECT_THAT(TakeErrors(), AllOf(HasSubstr("test:1: boom"), HasSubstr("'deep'")));
  EXPECT_EQ(TakeCalls(), "LateUpdate LateUpdate");
}

// Five behaviours that note their table's tag when updated, and then run, once, what `acts` holds
// under it.
class ChangesDuringAnUpdate : public LuaBehaviourTest {
 protected:
  // An act is removed before it runs, so one that raises is not repeated in the next frame.
  ChangesDuringAnUpdate() {
    Run(R"(
      acts = {}
      function make(tag)
        local made = Engine.SceneObject(tag):AddComponent(Game.LuaBehaviour)
        made:Initialize{tag = tag, Update = function(self)
          calls[#calls + 1] = self.tag
          local act = acts[self.tag]
          acts[self.tag] = nil
          if act then act() end
        end}
        return made
      end
      a, b, c, d, e = make('a'), make('b'), make('c'), make('d'), make('e')
      e.enabled = false)");
    Frames();
    EXPECT_EQ(TakeCalls(), "a b c d");
  }

  std::string NextFrames() {
    std::string calls;
    for (int frame = 0; frame < 2; ++frame) {
      Frames();
      calls += (frame ? " | " : "") + TakeCalls();
    }
    return calls;
  }
};

// By b's turn a has run, so disabling it shows in the second frame, while c is skipped at once.
// The destroyed d still gets this frame's update; e and the new f wait for the next.
TEST_F(ChangesDuringAnUpdate, EnablingDisablingAndDestroyingTakeEffectAsTheLoopComesToEach) {
  Run(R"(acts.b = function()
    a.enabled = false
    c.enabled = false
    e.enabled = true
    Engine.Destroy(d.gameObject)
    make('f')
  end)");
  EXPECT_EQ(NextFrames(), "a b d | b e f");
}

TEST_F(ChangesDuringAnUpdate, TheOnesAfterAFailedUpdateRunInTheSameFrame) {
  Run("acts.b = function() error('boom') end");
  EXPECT_EQ(NextFrames(), "a b c d | a b c d");
  EXPECT_THAT(TakeErrors(), HasSubstr("test:1: boom"));
}

// Without Initialize, c runs its old function on the new table and notes C; d, initialised again,
// runs the new function.
TEST_F(ChangesDuringAnUpdate, ANewTableOrFunctionIsTheOneThatTheNextUpdateCalls) {
  // The released behaviour's registry slots are free for the new tables: nothing of it is called.
  Run(R"(acts.a = function()
    b:Release()
    c.luaTable = {tag = 'C'}
    d.luaTable = {Update = function() calls[#calls + 1] = 'D' end}
    d:Initialize()
    e.enabled = true
  end)");
  EXPECT_EQ(NextFrames(), "a C D | a C D e");
}

TEST_F(LuaBehaviourTest, ReachesTheStateThatRunsIt) {
  Run(R"(
    local env = TamrikFramework.Platform.KeltoEnv.GetLuaEnv()
    assert(env == behaviour.luaEnv and env:DoString("shared = 6 * 7; return shared") == 42)
    assert(shared == 42 and env.bytesInUse > 0 and not TamrikFramework.Platform.KeltoEnv.RunInWindowsEditor)
    env:FullGc()
    fails("oops", env.DoString, env, "error 'oops'"))");
}

// The regex must match the whole record, so the stopped wait and the one cut off by deactivation
// must leave no trace, even after reactivation. A wait of 0.09 seconds begun in frame 1 ends in
// frame 6.
TEST_F(LuaBehaviourTest, WaitsAndThenCalls) {
  Run(R"(
    local function note(name)
      return function(...)
        assert(select('#', ...) == 0)
        calls[#calls + 1] = name .. '@' .. Engine.Time.frameCount
      end
    end
    behaviour:Initialize{Update = function(self)
      if self.started then return end
      self.started = true
      behaviour:_WaitForEndOfFrame(note('end'))
      behaviour:_WaitForFixedUpdate(note('fixed'))
      behaviour:_WaitForSeconds(0, note('zero'))
      behaviour:_Yield(nil, note('nil'))
      behaviour:_Yield(behaviour:_WaitForSeconds(0.09, note('seconds')), note('after'))
      behaviour:_StopCoroutine(behaviour:_WaitForSeconds(0, note('stopped')))
      behaviour:_WaitForSeconds(0.5, note('deactivated'))
      behaviour:_WaitForSeconds(0)
    end})");
  Frames(10);
  Run("object:SetActive(false); object:SetActive(true)");
  Frames(30);
  EXPECT_THAT(TakeCalls(),
              testing::MatchesRegex("end@1 fixed@2 zero@2 nil@2 seconds@6 after@[67]"));
}

}  // namespace
}  // namespace tamrik
