/*
 * Checks the tween curves as a plain function of time, then the coroutine that plays one over
 * several frames. The curves are compared with values worked out by hand, and the coroutine with a
 * log that its callbacks write.
 */
#include "tests/game/lua_test.h"

namespace tamrik {
namespace {

using Tween = test::LuaTest;

TEST_F(Tween, EachCurveRunsFromStartToEndAndKeepsItsOddities) {
  // `at` goes from 10 to 30 in 2 seconds and takes the share of that time. The insets, such as 20
  // / 1024 = 0.0195, far exceed the tolerance of 1e-4, so the expo curves need ends of their own.
  Run(R"(
    T = TamrikFramework.UI.Tween
    function at(curve, v) return T.GetPosition(curve, 2, 10, 30, 2 * v) end
    -- The expo curves never quite reach their ends.
    local inset = 20 * 2 ^ -10
    local ends = {[18] = {10 + inset, 30}, [19] = {10, 30 - inset}, [20] = {10 + inset / 2, 30 - inset / 2}}
    for curve = 1, 32 do
      local from, to = table.unpack(ends[curve] or {10, 30})
      assert(math.abs(at(curve, 0) - from) < 1e-4 and math.abs(at(curve, 1) - to) < 1e-4, curve)
    end)");
  // Shares past 1 tell curves apart: linear stops at 30, while easeInQuad runs on to 10 + 1.5^2 *
  // 20 = 55. `immediate` and a number beyond the curves give 0, which is neither end.
  const struct {
    const char* curve;
    float v, expected;
  } cases[] = {
      {"immediate", 0.5f, 0},
      {"33", 0.5f, 0},
      {"linear", 1.5f, 30},
      {"easeInQuad", 1.5f, 10 + 2.25f * 20},
      {"easeOutBounce", 0.3f, 10 + 20 * 0.680625f},
      {"easeOutBounce", 0.5f, 10 + 20 * 0.765625f},
      {"easeInOutElastic", 0.5f, 20},
      {"easeInOutQuad", 0.25f, 12.5f},
      {"easeOutCubic", 0.5f, 10 + 20 * 0.875f},
  };
  for (const auto& [curve, v, expected] : cases) {
    SCOPED_TRACE(curve);
    // A leading digit marks a raw curve number; other entries are names in `TweenType`.
    const std::string type = std::isdigit(curve[0]) ? curve : std::string("T.TweenType.") + curve;
    EXPECT_NEAR(Eval<float>(fmt::format("at({}, {})", type, v)), expected, 1e-4);
  }
  // No time at all counts as done, rather than giving a share that is not a number; a negative
  // time gives a negative share.
  EXPECT_EQ(Eval<float>("T.GetPosition(T.TweenType.easeInQuad, 0, 10, 30, 0)"), 30);
  // The share is 0.5 / -1 = -0.5, and 10 + 0.25 * 20 = 15.
  EXPECT_EQ(Eval<float>("T.GetPosition(T.TweenType.easeInQuad, -1, 10, 30, 0.5)"), 15);
}

TEST_F(Tween, TheRoutineReportsEachFrameThenTheEndAndCompletes) {
  Frames(1, 0.25);
  // A tween of no length finishes inside StartCoroutine, so `instant` can be read at once. The
  // callbacks look `heard` up as a global and so fill the new table once it is replaced. With a
  // time scale of 0, the second tween must advance by unscaled time.
  Run(R"(
    T = TamrikFramework.UI.Tween
    tween = Engine.SceneObject("tween"):AddComponent(T)
    heard = {}
    local function updated(value, change) heard[#heard + 1] = value .. "/" .. change end
    local function completed() heard[#heard + 1] = "done" end
    tween:StartCoroutine(tween:TweenPosition(T.TweenType.linear, 0, 0, 100, updated, completed))
    instant = table.concat(heard, " ")
    heard = {}
    Engine.Time.timeScale = 0
    tween:StartCoroutine(tween:TweenPosition(T.TweenType.linear, 1, 0, 100, updated, completed)))");
  EXPECT_EQ(Eval<std::string>("instant"), "100.0/0.0 done");
  // The last report carries the end value with a change of 0, not the 25 since the report before.
  Frames(5, 0.25);
  EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"),
            "0.0/0.0 25.0/25.0 50.0/25.0 75.0/25.0 100.0/0.0 done");
}

}  // namespace
}  // namespace tamrik
