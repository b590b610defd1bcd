#include <csignal>

#include <sys/resource.h>

#include "platform/base/json.h"
#include "platform/base/text.h"
#include "runtime/scripting/kelto_env.h"
#include "tests/content/large_game.h"
#include "tests/game/lua_test.h"

namespace tamrik::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr const char* orderlyExit = "Engine.SceneObject('exit'):AddComponent(Exit)";
constexpr const char* directExit = "TamrikFramework.Platform.NativeBridge.Instance:ExitGame()";

class Launching : public LuaTest {
 protected:
  Launching() : LuaTest(1336, 750) {}

  TamrikPhase TryLaunch(const std::string& catalogUrl) {
    Restart();
    log.Clear();
    return LaunchWith(LaunchArguments("demo", catalogUrl));
  }

  void ExpectFailureScreen() {
    EXPECT_EQ(tamrik_status().phase, TAMRIK_FAILED);
    EXPECT_EQ(commands.back(), "quilloFenlowVantor://engine/hideLoading?_info=e30=");
    EXPECT_FALSE(log.Has("started"));
    TakeErrors();
  }

  enum Button { Exit = 533, Retry = 803 };

  void Press(Button x) {
    for (const int phase : {0, 3}) {
      Frames();
      tamrik_touch(0, phase, x, 295);
    }
    Frames();
  }

  void ExpectRetryToStartTheGame() {
    Press(Retry);
    EXPECT_EQ(AwaitLaunch(), TAMRIK_RUNNING);
    EXPECT_EQ(log.Count("started"), 1);
  }

  const Files game = {{"Lua/GameMain.lua", "print('started')"}};
  const fs::path cache = files / "files/Quillo/download/vantor/demo";
};

TEST_F(Launching, EitherLayoutStartsAGameInAnEnvelopeOrNot) {
  const auto layouts = [](const std::string& name, const std::string& url) {
    const Json byServer = {{"serverConf", {{"gameName", name}, {"gameResCatalogUrl", url}}}};
    const Json byPlatform = {{"isNewJoinGame", false},
                             {"baseInfo", {{"appCodeName", name}}},
                             {"config", {{"pkg", {{"resourceUrl", url}}}}}};
    const auto wrap = [](Json data) { return Json{{"msg", ""}, {"code", 0}, {"data", data}}; };
    return std::array{byServer, byPlatform, wrap(byServer), wrap(byPlatform.dump())};
  };
  for (const int layout : {0, 1, 2, 3}) {
    const std::string name = fmt::format("game{}", layout);
    const std::string url = Server().Publish(name, {{"Lua/GameMain.lua", "name = '" + name + "'"}});
    ASSERT_EQ(LaunchWith(layouts(name, url)[layout].dump()), TAMRIK_RUNNING);
    EXPECT_EQ(Eval<std::string>("name"), name);
    Run(orderlyExit);
    ASSERT_FALSE(Frames(10));
    Restart();
  }
}

TEST_F(Launching, AMissingCatalogFailsUntilARetryFindsIt) {
  TryLaunch(Server().Url("/demo/Android/catalog.json"));
  ExpectFailureScreen();

  commands.clear();
  Press(Retry);
  AwaitLaunch();
  ExpectFailureScreen();

  Server().Publish("demo", game);
  ExpectRetryToStartTheGame();
}

TEST_F(Launching, ATruncatedBundleRunsNoScriptAndOnlyItIsFetchedAgain) {
  Files twoBundles = game;
  twoBundles["Lua/Large.lua"] = std::string(4 << 20, ' ');
  twoBundles["Lua/last.lua"] = "";
  const std::string url = Server().Publish("demo", twoBundles);
  const auto bundles = Server().BundleFiles("demo");
  const fs::path last = std::ranges::min(bundles, {}, [](auto& f) { return fs::file_size(f); });
  Server().Route(Server().PathOf(last), {.body = ReadFile(last).substr(0, 50)});

  TryLaunch(url);
  EXPECT_EQ(TakeErrors(), "Assets/Game/demo/Lua/last.lua.bytes加载资源失败\n");
  ExpectFailureScreen();

  Server().RemoveRoute(Server().PathOf(last));
  ExpectRetryToStartTheGame();
  EXPECT_EQ(Server().Count(".bundle"), 3);

  Run(orderlyExit);
  ASSERT_FALSE(Frames(10));
  EXPECT_EQ(TryLaunch(url), TAMRIK_RUNNING);
  EXPECT_EQ(Server().Count(".bundle"), 3);
  EXPECT_EQ(FindFiles(cache).size(), 2u);
}

// Permissions mean nothing to root, so a file stands where the folder should be.
TEST_F(Launching, ACacheFolderThatCannotBeMadeGivesTheFailureScreen) {
  WriteFiles(files / "files", {{"Quillo", ""}});
  TryLaunch(Server().Publish("demo", game));
  ExpectFailureScreen();

  fs::remove(files / "files/Quillo");
  ExpectRetryToStartTheGame();
}

// A limit on the size of files cuts writes short, as a full disk does.
TEST_F(Launching, AFullCacheFolderGivesTheFailureScreenAndKeepsNoPartOfAFile) {
  Files large = LargeGame(50);
  large.insert(game.begin(), game.end());
  const std::string url = Server().Publish("demo", large);

  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tight{100'000, usual.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  TryLaunch(url);
  setrlimit(RLIMIT_FSIZE, &usual);

  ExpectFailureScreen();
  EXPECT_THAT(FindFiles(cache), testing::IsEmpty());
  ExpectRetryToStartTheGame();
}

TEST_F(Launching, TheFailureScreensExitButtonUnloadsWithoutCleanUp) {
  TryLaunch(Server().Url("/Android/catalog.json"));
  Press(Exit);
  EXPECT_FALSE(Frames());
  EXPECT_FALSE(log.Has("开始清理资源引用计数"));
}

TEST_F(Launching, TheEntryScriptsAreChosenByWhatTheGameHas) {
  const Files single = {
      {"Lua/GameMain.lua", "ran = 'single'"},
      {"Lua/TamrikFramework/TamrikFrameworkMain.lua", "ran = 'frame'\nran.x.y()"}};
  Launch("single", single);
  EXPECT_EQ(Eval<std::string>("ran"), "single");

  Files both = single;
  both["Lua/Game/GameMain.lua"] = "ran = ran .. ', game'";
  Launch("both", both);
  EXPECT_EQ(Eval<std::string>("ran"), "frame, game");
  const std::string error = TakeErrors();
  EXPECT_THAT(error, HasSubstr("kelto exception : "));
  EXPECT_THAT(error,
              HasSubstr("TamrikFramework/TamrikFrameworkMain.lua.bytes:2: attempt to index"));
  EXPECT_THAT(error, HasSubstr("in function 'require'"));

  TryLaunch(Server().Publish("demo", {{"Lua/Game/GameMain.lua", "print('started')"}}));
  EXPECT_EQ(TakeErrors(), "游戏入口函数未找到\n");
  ExpectFailureScreen();
  Press(Exit);
  EXPECT_TRUE(Frames());
}

// The state that runs the call cannot close under it: it closes once the call has returned.
TEST_F(Launching, AScriptStartsItsGameAfreshAndEndsItOverFourFrames) {
  Launch("demo", {{"Lua/GameMain.lua", R"(
    starts = (starts or 0) + 1
    keeper = setmetatable({}, {__gc = function() print("old state closed") end}))"}});
  Run(R"(
    old = true
    TamrikFramework.Platform.KeltoEnv.Instance:StartGame()
    assert(old and starts == 1))");
  EXPECT_TRUE(log.Has("old state closed"));
  const std::string errors = TakeErrors();
  EXPECT_THAT(errors, testing::StartsWith("luaEnv isnot null\nkelto exception : "));
  EXPECT_THAT(errors, HasSubstr("while a script is running"));
  Run("assert(starts == 1 and old == nil)");

  Run("TamrikFramework.Platform.KeltoEnv.Instance:Cleanup()");
  EXPECT_TRUE(Frames());
  EXPECT_EQ(KeltoEnv::GetLuaEnv(), nullptr);
  EXPECT_TRUE(Frames(2));
  EXPECT_FALSE(Frames());
}

TEST_F(Launching, ModulesAreLookedUpInTheScriptFoldersInTurn) {
  Launch("demo", {{"Lua/a/b.lua", "return 'Lua'"},
                  {"Components/a/b.lua", "return 'Components'"},
                  {"Components/c.lua", "return 'Components'"},
                  {"Extra/d.lua", "return 'Extra'"},
                  {"e.lua", "return 'bare'"}});
  Run(R"(
    assert(require "a.b" == "Lua" and require "c" == "Components" and require "pb".encode)
    fails("d.lua.bytes", require, "d")
    local cache = TamrikFramework.Platform.AssetMgr.Instance
    assert(cache:AddLuaScriptPath(";;Extra/") == "Lua;Components;;Extra/")
    assert(require "d" == "Extra" and require "e" == "bare")
    assert(not pcall(require, "comp:half"))
  )");
}

TEST_F(Launching, ATemplatesScriptRunsAndItsErrorDoesNotStopTheNextFrame) {
  Launch("demo", {{"Lua/GameMain.lua", "Packlet.InstantiateAsync('hero.prefab.json')"},
                  {"hero.prefab.json", R"({"name": "Hero", "components": [{
                     "type": "TamrikFramework.Game.LuaBehaviour", "luaScript": "Lua/hero.lua",
                     "arguments": [{"name": "title", "value": "Sir"}]}]})"},
                  {"Lua/hero.lua", R"(return {Update = function(self)
                     frames, title = (frames or 0) + 1, self.title
                     if frames == 1 then error("stumbled") end
                   end})"}});
  Until("frames == 2 and title == 'Sir'");
  const std::string error = TakeErrors();
  for (const char* part : {":3: stumbled", "Lua/hero.lua.bytes", "stack traceback"}) {
    EXPECT_THAT(error, HasSubstr(part));
  }
}

TEST_F(Launching, AfterEitherExitNothingOfTheFirstGameIsCalled) {
  const Files first = {{"Lua/shared.lua", "return 'first'"}, {"a.txt", ""}, {"Lua/GameMain.lua", R"(
    local platform = TamrikFramework.Platform
    local function haunt() print("first game") end
    require "shared"
    platform.NativeBridge.onNativeCall = haunt
    platform.TimerManager.Instance:SetFrameInterval(1, haunt)
    Packlet.LoadAssetAsync("a.txt"):WhenDone(haunt)
    local ghost = Engine.SceneObject("ghost"):AddComponent(TamrikFramework.Game.LuaBehaviour)
    ghost:Initialize {Update = haunt, OnApplicationPause = haunt}
    ghost:_WaitForSeconds(1, haunt))"}};
  Server().Publish("first", first);
  const fs::path assets = Server().BundleFiles("first").front();
  Server().Route(Server().PathOf(assets), {.file = assets, .stallAt = 1});

  for (const char* exit : {orderlyExit, directExit}) {
    Launch("first", first);
    Until([&] { return log.Has("first game"); });
    Run(exit);
    ASSERT_FALSE(Frames(10));

    log.Clear();
    Launch("second", {{"Lua/shared.lua", "return 'second'"}});
    // The direct exit leaves its state for the next game to close.
    EXPECT_EQ(TakeErrors(), exit == directExit ? "luaEnv isnot null\n" : "");
    Send("anything", "{}");
    tamrik_set_paused(1);
    tamrik_set_paused(0);
    Frames(100);
    EXPECT_FALSE(log.Has("first game"));
    Run(R"(
      assert(require "shared" == "second" and not Engine.SceneObject.Find("ghost"))
      assert(not Packlet.LoadAssetAsync("Assets/Game/first/Lua/shared.lua.bytes").succeeded)
    )");
  }
}

}  // namespace
}  // namespace tamrik::test
