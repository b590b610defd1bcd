/*
 * Measures two costs of scripting: calling Update on 10,000 script objects in each frame, and
 * calling a C++ method from Lua. In both, the engine's own way is compared with a bare Lua state
 * driven through the C API. The two sides run the same chunks and check the totals afterwards, so
 * calls that were skipped or failed cannot pass for speed.
 */
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include "bench/comparison.h"
#include "platform/lua/declare.h"
#include "tests/game/lua_game.h"

namespace tamrik::bench {
namespace {

using BareState = std::unique_ptr<lua_State, decltype(&lua_close)>;

BareState NewBareState() {
  BareState state(luaL_newstate(), lua_close);
  luaL_openlibs(state.get());
  return state;
}

void RunBare(const BareState& state, const char* chunk) {
  // luaL_dostring leaves the chunk's results on the stack, where UpdateBare picks up the answer of
  // `allUpdated`.
  Check(luaL_dostring(state.get(), chunk) == LUA_OK, "the chunk runs");
}

// The same number is written out in `makeScripts`; the two must change together.
constexpr int scriptCount = 10000;
constexpr int frames = 100;
constexpr const char* makeScripts = R"(
  scripts = {}
  for i = 1, 10000 do
    scripts[i] = {updates = 0, Update = function(self) self.updates = self.updates + 1 end}
  end)";
// One frame before the clock starts and 100 timed ones make 101 updates, so this number depends on
// `frames`.
constexpr const char* allUpdated = R"(
  for _, script in ipairs(scripts) do
    if script.updates ~= 101 then return false end
  end
  return true)";

/// Seconds per frame.
double UpdateComponents() {
  test::LuaGame game;
  game.Run(makeScripts);
  game.Run(R"(for _, script in ipairs(scripts) do
    Engine.SceneObject():AddComponent(TamrikFramework.Game.LuaBehaviour):Initialize(script)
  end)");
  // The first frame after the scripts are added is left out of the timing, and counts as one of
  // the 101 updates.
  game.Frames();
  const double seconds = Seconds([&] { game.Frames(frames); });
  Check(game.Run(allUpdated).As<bool>(), "every script is updated in every frame");
  return seconds / frames;
}

double UpdateBare() {
  const BareState owner = NewBareState();
  lua_State* state = owner.get();
  RunBare(owner, makeScripts);
  std::vector<std::pair<int, int>> references;
  lua_getglobal(state, "scripts");
  for (int i = 1; i <= scriptCount; ++i) {
    lua_rawgeti(state, -1, i);
    lua_getfield(state, -1, "Update");
    // luaL_ref pops the value it stores. The function is on top and goes first, then its script,
    // which leaves `scripts` on top for the next turn.
    const int function = luaL_ref(state, LUA_REGISTRYINDEX);
    references.emplace_back(function, luaL_ref(state, LUA_REGISTRYINDEX));
  }
  const auto frame = [&] {
    for (const auto& [function, table] : references) {
      lua_rawgeti(state, LUA_REGISTRYINDEX, function);
      lua_rawgeti(state, LUA_REGISTRYINDEX, table);
      lua_pushnil(state);
      // The call takes the script and nil as its two arguments and returns nothing. A failure
      // leaves a message, which is popped so that the stack stays level from call to call.
      if (lua_pcall(state, 2, 0, 0) != LUA_OK) lua_pop(state, 1);
    }
  };
  frame();
  const double seconds = Seconds([&] {
    for (int i = 0; i < frames; ++i) frame();
  });
  RunBare(owner, allUpdated);
  Check(lua_toboolean(state, -1), "every script is updated in every frame");
  return seconds / frames;
}

struct Counter : Object {
  void Add(double amount) { total += amount; }
  double total = 0;
};

constexpr const char* addAMillionTimes = "local c = counter; for _ = 1, 1000000 do c:Add(2) end";

double CallBound() {
  // The declaration outlasts a round, while this function runs once in each, so the type is
  // declared the first time only.
  if (!lua::TypeOf<Counter>().isDeclared) {
    lua::Declare<Counter, Object>("Counter").Constructor<>().Method("Add(amount)", &Counter::Add);
  }
  test::LuaGame game;
  const auto counter =
      game.Run("counter = Counter(); return counter").As<std::shared_ptr<Counter>>();
  const double seconds = Seconds([&] { game.Run(addAMillionTimes); });
  Check(counter->total == 2e6, "every call adds");
  return seconds;
}

/// The binding that a careful engineer writes by hand: the methods table is the metatable's
/// `__index`, and the method knows its instances by the metatable that it holds as an upvalue.
double CallHandWritten() {
  const BareState owner = NewBareState();
  lua_State* state = owner.get();
  // Lua owns this memory and does not move it. The global `counter` set below keeps it from being
  // collected, so the pointer still holds at the last check.
  auto* total = new (lua_newuserdatauv(state, sizeof(double), 0)) double(0);
  lua_newtable(state);
  // The table is copied before each use because lua_setfield and lua_pushcclosure pop what they
  // take. One copy becomes its own `__index`, one the upvalue of the method, and the original is
  // popped by lua_setmetatable.
  lua_pushvalue(state, -1);
  lua_setfield(state, -2, "__index");
  lua_pushvalue(state, -1);
  lua_pushcclosure(
      state,
      [](lua_State* call) {
        // A value without a metatable, or with a different one, is turned away before its memory
        // is read as a double. luaL_typeerror raises a Lua error and does not return.
        if (!lua_getmetatable(call, 1) || !lua_rawequal(call, -1, lua_upvalueindex(1))) {
          return luaL_typeerror(call, 1, "Counter");
        }
        *static_cast<double*>(lua_touserdata(call, 1)) += luaL_checknumber(call, 2);
        return 0;
      },
      1);
  lua_setfield(state, -2, "Add");
  lua_setmetatable(state, -2);
  lua_setglobal(state, "counter");
  const double seconds = Seconds([&] { RunBare(owner, addAMillionTimes); });
  Check(*total == 2e6, "every call adds");
  return seconds;
}

const Comparison updateDispatch("update-dispatch", UpdateComponents, UpdateBare, 15);
const Comparison boundCall("bound-call", CallBound, CallHandWritten, 15);

}  // namespace
}  // namespace tamrik::bench
