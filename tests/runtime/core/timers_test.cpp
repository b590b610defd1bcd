#include "tests/game/lua_test.h"

namespace tamrik {
namespace {

class TimersTest : public test::LuaTest {
 protected:
  TimersTest() {
    Run(R"(
      TimerManager = TamrikFramework.Platform.TimerManager
      timers = TimerManager.Instance
      calls = 0
      function count() calls = calls + 1 end)");
  }

  int Calls() { return Eval<int>("calls"); }
};

TEST_F(TimersTest, AServiceLivesUnderTheHolderAndComesBackFresh) {
  Run(R"(
    assert(timers.gameObject == Engine.SceneObject.Find('TamrikMonoSingleton/TimerManager'))
    Engine.SceneObject():AddComponent(TimerManager):DestroySelf()
    assert(TimerManager.Instance == timers)
    timers:SetFrameInterval(3, count)
    Engine.Destroy(timers.gameObject))");
  Frames(5);
  Run("assert(#TimerManager.timerList == 0 and TimerManager.Instance ~= timers and calls == 0)");
}

TEST_F(TimersTest, AServiceIsAdoptedWhereItIsAndAHiddenHolderIsNotReused) {
  log.Clear();
  Run(R"(
    local Profiler = TamrikFramework.Platform.ProfilerCounter
    local placed = Engine.SceneObject('placed')
    placed.transform.parent = Engine.SceneObject('parent').transform
    local profiler = placed:AddComponent(Profiler)
    local second = Engine.SceneObject('second'):AddComponent(Profiler)
    assert(Profiler.Instance == profiler and profiler.transform.parent.gameObject.name == 'parent')

    holder = timers.transform.parent.gameObject
    holder:SetActive(false)
    Engine.Destroy(timers.gameObject))");
  EXPECT_EQ(log.Count("MonoSingleton.OnInit ."), 2);
  Frames();
  Run(R"(
    local parent = TimerManager.Instance.transform.parent.gameObject
    assert(parent ~= holder and parent.name == 'TamrikMonoSingleton' and parent.activeSelf))");
}

TEST_F(TimersTest, IntervalsCatchUpAndNoDelayRunsAtOnce) {
  log.Clear();
  Run("assert(timers:SetTimeOut(0, count) == -1 and calls == 1)");
  EXPECT_FALSE(log.Has("创建定时器"));
  Run("calls = 0; assert(timers:SetInterval(10, count) == count)");
  EXPECT_EQ(log.Count("创建定时器"), 1);
  Frames(40, 0.025);
  EXPECT_NEAR(Calls(), 100, 1);
}

TEST_F(TimersTest, TimersWithOneCallbackAreClearedEarliestFirstButFireApart) {
  Run("timers:SetFrameTimeOut(5, count); timers:SetFrameTimeOut(1, count)");
  Frames(6);
  EXPECT_EQ(Calls(), 2);

  Run("timers:SetFrameTimeOut(1, count); timers:SetFrameTimeOut(3, count); "
      "timers:clearTimer(count)");
  Frames(2);
  EXPECT_EQ(Calls(), 2);
  Frames();
  EXPECT_EQ(Calls(), 3);
}

TEST_F(TimersTest, CallbacksMayClearTimersDuringAPass) {
  Run(R"(
    local function once() count(); timers:clearTimer(once) end
    timers:SetInterval(10, once)
    timers:SetTimeOut(10, function() timers:clearTimer(error) end)
    timers:SetTimeOut(10, error))");
  Frames(3, 0.035);
  EXPECT_EQ(Calls(), 3);  // The catch-up that was under way still finished.
}

TEST_F(TimersTest, TheWallClockTimerCallsScriptsOnTheMainThreadUntilReplacedOrStopped) {
  Run("timer = TamrikFramework.Platform.Timer(); timer:SetTimer(count, 0)");
  Until("calls >= 3");
  Run(R"(
    timer:SetTimeout(function() fired = (fired or 0) + 1 end, 20)
    assert(#timer:GetTimeStamp() == 13))");
  Until("fired");
  Run(R"(
    seen = calls
    timer:SetTimer(count, 5)
    timer:Stop()
    waiter = TamrikFramework.Platform.Timer()
    waiter:SetTimeout(function() waited = true end, 50))");
  Until("waited");
  Run("assert(calls == seen and fired == 1)");
  Run("timer:SetTimer(count, 1); timer = nil; collectgarbage()");
}

}  // namespace
}  // namespace tamrik
