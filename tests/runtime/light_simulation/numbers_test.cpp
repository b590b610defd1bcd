#include <gtest/gtest.h>

#include "tests/game/lua_game.h"

namespace tamrik {
namespace {

TEST(FixedPoint, ConvertsAndComputesByTheRules) {
  test::LuaGame game;
  game.Run(R"lua(
    local N, V, Q = FixedPoint.Number, FixedPoint.Vector3, FixedPoint.Quaternion
    assert(N.FromFloat(0.1).Raw == 429496736 and N(0.1).Raw == 429496729)
    assert(N.FromFloat(-0.3).Raw == -1288490240 and N(-19.62).Raw == -84267258347)
    assert(N.FromRaw(1):ToFloat() == 2.3283064365386963e-10 and N(-1.5):ToInt() == -2)
    assert((2 * N.FromInt(3) - 1) / 2 == N(2.5) and -N.One < 0 and N(7) % 4 >= 3)
    assert(N.One / 0 == N.MaxValue and N.MaxValue + N.FromRaw(1) == N.MinValue)
    assert(tostring(V(1, 0.5)) == "(1, 0.5, 0)" and 2 * V(1, 2, 3) == V(2, 4, 6))

    local v = V(3, 4, 0)
    local x = v.X
    v.x = 0
    assert(x == N(3) and v.X == N.Zero and v:Length() == N(4))
    assert(V.Distance(Q.Euler(0, 90, 0) * V(0, 0, 1), V(1, 0, 0)) < 1e-6)
    assert(Q.FromEngine(Engine.Quaternion(1, 2, 3, 4)) == Q(1, 2, 3, 4))
    assert(Q(1, 2, 3, 4):ToEngine() == Engine.Quaternion(1, 2, 3, 4))
    assert(FixedPoint.Vector4(1, 2, 3, 4):GetHash() == 10 << 32)

    for _, bad in ipairs { 0 / 0, 1e10, "1", {} } do fails("argument #2", V, 0, bad) end
  )lua");
}

}  // namespace
}  // namespace tamrik
