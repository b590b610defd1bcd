#include <cstdlib>
#include <random>
#include <regex>

#include "platform/base/files.h"
#include "tests/content/large_game.h"
#include "tests/game/lua_test.h"
#include "tests/support/footprint.h"
#include "tests/support/source_path.h"

namespace tamrik::test {
namespace {

class Relaunch : public LuaTest {
 protected:
  // Either exit, by turns.
  static const char* ExitScript(int launch) {
    return launch % 2 ? "TamrikFramework.Platform.NativeBridge.Instance:ExitGame()"
                      : "Engine.SceneObject('exit'):AddComponent(Exit)";
  }

  void ExpectNothingLeftSince(const Footprint& before) {
    // The server closes its end of a connection in its own time.
    Until([&] {
      const Footprint now = Footprint::Now();
      return now.descriptors <= before.descriptors && now.threads <= before.threads;
    });
    const int64_t growth = Footprint::Now().residentBytes - before.residentBytes;
    RecordProperty("growthInBytes", growth);
    EXPECT_LT(growth, 2'000'000);
  }
};

// The names in the showcase's list of pages.
std::vector<std::string> ShowcasePages() {
  const std::string main = ReadFile(SourcePath("examples/showcase/Lua/GameMain.lua"));
  const size_t start = main.find("local pages = {"), end = main.find('}', start);
  const std::regex name("\"(\\w+)\"");
  std::vector<std::string> pages;
  for (std::sregex_iterator at(main.begin() + start, main.begin() + end, name), none; at != none;
       ++at)
    pages.push_back((*at)[1]);
  return pages;
}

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
      Run(ExitScript(++launches));
      ASSERT_FALSE(Frames(10));
      ASSERT_EQ(TakeErrors(), launches % 2 ? "" : "luaEnv isnot null\n");
      log.Clear();
    }
  };

  playUpTo(10);
  const Footprint before = Footprint::Now();
  playUpTo(100);
  ExpectNothingLeftSince(before);
}

// The showcase's pages between them use every service: the interface and lists, timers and
// templates, pictures and captures, sound, skeletons, physics, the map, HTTP, downloads, KCP,
// WebSocket and channel sockets. Each launch opens another page and leaves it, by either exit,
// after a random number of frames, so that each service is cut off in the middle of its work too.
TEST_F(Relaunch, TwoHundredLaunchesOfEveryServiceLeaveNothingBehind) {
  const std::string arguments =
      LaunchArguments("showcase", Server().PublishFolder(SourcePath("examples/showcase")));
  const std::vector<std::string> pages = ShowcasePages();
  ASSERT_GE(pages.size(), 10u);
  std::mt19937 random(2026);

  int launches = 0;
  const auto playUpTo = [&](int last) {
    while (launches < last) {
      const std::string& page = pages[launches % pages.size()];
      setenv("SHOWCASE_PAGE", page.c_str(), 1);
      Restart();
      ASSERT_EQ(LaunchWith(arguments), TAMRIK_RUNNING) << page;
      Frames(std::uniform_int_distribution(0, 90)(random));
      Run(ExitScript(++launches));
      ASSERT_FALSE(Frames(10)) << page;
      // An exit cuts work off: an asset load is aborted, a datagram finds its peer gone.
      TakeErrors();
      log.Clear();
    }
  };

  // The first launches fill the allocator's pools and the engine's caches.
  const int warmUp = 60;
  playUpTo(warmUp);
  const Footprint before = Footprint::Now();
  playUpTo(warmUp + 200);
  unsetenv("SHOWCASE_PAGE");
  ExpectNothingLeftSince(before);
}

}  // namespace
}  // namespace tamrik::test
