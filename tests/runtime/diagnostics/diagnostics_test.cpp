#include "tests/game/lua_test.h"

namespace tamrik {
namespace {

using testing::ElementsAre;

class Diagnostics : public test::LuaTest {};

TEST_F(Diagnostics, TheNetChannelFormatsLogsAndNotifies) {
  log.Clear();
  Run(R"(
    local Debugger, raised = TamrikFramework.Platform.Debugger, 0
    Debugger.Callback = function() raised = raised + 1 end
    Debugger.Log('{1} {0} {{{2}}} [{3}] {4}', 'a', 2, true, nil, 0.5)
    Debugger.Log('{0,4}|{0,-4}|{0:X2}|{1:D3}|{2:F1}', 10, -7, 2.26)
    for _, format in ipairs {'{1}', '{', '}', '{x}', '{0,}', '{-1}'} do
      fails('bad format', Debugger.Log, format, 1)
    end
    Debugger.Enable = false
    Debugger.Log('{')
    Debugger.Enable = true
    assert(raised == 2))");
  EXPECT_THAT(log.Lines(), ElementsAre("[Net] 2 a {True} [] 0.5", "[Net]   10|10  |0A|-007|2.3"));
}

TEST_F(Diagnostics, TheProfilerReportsMemoryByFramesAndTheRestByTime) {
  Run(R"(
    reports = {[0] = {}, {}, {}}
    TamrikFramework.Platform.ProfilerCounter.Instance:RegisterCounterHandler(function(json, kind)
      table.insert(reports[kind], json)
    end))");
  for (const auto& [frames, count] : {std::pair(98, 0), {1, 1}, {99, 1}, {1, 2}}) {
    Frames(frames);
    EXPECT_EQ(Eval<int>("#reports[0]"), count);
  }
  Run(R"(
    assert(reports[0][1]:gsub('%d+', 'N') == '{"MonoHeapSize":N,"MonoUsedSize":N,' ..
           '"TotalAllocated":N,"TotalReserved":N,"TotalUnusedReserved":N}')
    assert(require('rapidjson').decode(reports[0][1]).MonoUsedSize > 10000)
    assert(#reports[1] == 0 or os.clock() >= 1)
    local start = os.clock()
    while os.clock() - start < 1.01 do end)");
  Frames();
  Run(R"(
    local decode = require('rapidjson').decode
    assert(decode(reports[1][1]).CpuFrameTime > 0 and decode(reports[2][1]).Fps > 0))");
}

TEST(ForcedCrash, EndsTheProcess) {
  EXPECT_DEATH(test::LuaGame().Run("TamrikFramework.Platform.Test.TestCrash()"), "");
}

}  // namespace
}  // namespace tamrik
