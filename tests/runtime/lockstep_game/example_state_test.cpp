#include "platform/base/files.h"
#include "tests/game/lua_test.h"
#include "tests/support/source_path.h"

namespace tamrik::test {
namespace {

using ExampleState = LuaTest;

// A peer that comes back takes the counts from a record, through JSON. A player without a count,
// numbered before one with a count, has to come back without one, not as null, which the next
// count could not add to: the error would end that step for every ball after it.
TEST_F(ExampleState, ComesBackFromJsonWithNoHoleFilledByNull) {
  Eval<lua::Table>("_G").Set("source",
                             ReadFile(SourcePath("examples/lockstep/Lua/Lockstep/State.lua")));
  Run(R"(
    local json = require('rapidjson')
    local state = load(source)()
    state.Score(2); state.Score(3); state.Score(4); state.Push(3)
    state.Load(json.decode(json.encode(state.Save())))
    state.Score(1); state.Score(2); state.Push(1)
    assert(state.scores[1] == 1 and state.scores[2] == 2 and state.scores[3] == 1)
    assert(state.scores[4] == 1 and state.pushes[1] == 1 and state.pushes[3] == 1)
  )");
}

}  // namespace
}  // namespace tamrik::test
