#include "tests/content/large_game.h"
#include "tests/game/lua_test.h"
#include "tests/support/footprint.h"

namespace tamrik::test {
namespace {

using Relaunch = LuaTest;

TEST_F(Relaunch, AHundredLaunchesAndExitsLeaveNothingBehind) {
  Files game = LargeGame(20);
  game["hero.prefab.json"] = R"({"name": "Hero", "components": [
    {"type": "TamrikFramework.Game.LuaBehaviour", "luaScript": "Lua/hero.lua"}]})";
  game["Lua/hero.lua"] =
      "return {ballast = ('x'):rep(1 << 20), Update = function() ran = true end}";
  game["Lua/GameMain.lua"] = R"(
    for i = 1, 20 do require("m" .. i) end
    TamrikFramework.Platform.NativeBridge.onNativeCall = print
    Packlet.InstantiateAsync("hero.prefab.json"))";
  const std::string arguments = LaunchArguments("demo", Server().Publish("demo", game));

  int launches = 0;
  const auto playUpTo = [&](int last) {
    while (launches < last) {
      Restart();
      if (launches % 3 == 0) std::filesystem::remove_all(files / "files");
      ASSERT_EQ(LaunchWith(arguments), TAMRIK_RUNNING);
      ASSERT_TRUE(Until("ran"));
      Run(++launches % 2 ? "TamrikFramework.Platform.NativeBridge.Instance:ExitGame()"
                         : "Engine.SceneObject('exit'):AddComponent(Exit)");
      ASSERT_FALSE(Frames(10));
      ASSERT_EQ(TakeErrors(), launches % 2 ? "" : "luaEnv isnot null\n");
      log.Clear();
    }
  };

  playUpTo(10);
  const Footprint before = Footprint::Now();
  playUpTo(100);
  // The server closes its end of a connection in its own time.
  Until([&] {
    const Footprint now = Footprint::Now();
    return now.descriptors <= before.descriptors && now.threads <= before.threads;
  });
  const int64_t growth = Footprint::Now().residentBytes - before.residentBytes;
  RecordProperty("growthInBytes", growth);
  EXPECT_LT(growth, 2'000'000);
}

}  // namespace
}  // namespace tamrik::test
