#include "platform/base/error.h"
#include "runtime/content/content_base_url.h"
#include "tests/game/lua_test.h"

namespace tamrik::test {
namespace {

class AssetCache : public LuaTest {
 protected:
  AssetCache() {
    Launch("demo", {{"a.txt", "A"}, {"tree.prefab.json", R"({"name": "Tree"})"}});
    Run("cache = TamrikFramework.Platform.AssetMgr.Instance");
  }

  void Finish(const std::string& routine, Where where = Where::current()) {
    Run("routine = cache:" + routine + "; cache:StartCoroutine(routine)", where);
    Until("routine.isDone", where);
  }

  /// Gives "ok" or "failed", for each callback that ran.
  std::string LoadComponent(const std::string& url, const char* label, bool skipCatalog = false) {
    Run("outcome = ''");
    Finish(fmt::format(R"(LoadComponent('{}', '{}', {}, function() outcome = outcome .. 'ok' end,
                                        function() outcome = outcome .. 'failed' end))",
                       url, label, skipCatalog));
    return Eval<std::string>("outcome");
  }
};

TEST_F(AssetCache, AComponentComesFromItsOwnServerAndIsRequiredByName) {
  ContentServer other;
  const auto url = other.Publish("Hero", {{"Lua/ui/main.lua", "return 'hero'"}}, "Hero");
  const auto similar = other.Publish("Heroes", {{"Components/a.lua", "return 1"}}, "Heroes");
  EXPECT_EQ(LoadComponent(url, "Hero"), "ok");
  EXPECT_EQ(LoadComponent(url, "Hero"), "ok");
  EXPECT_EQ(LoadComponent(similar, "Heroes"), "ok");
  EXPECT_EQ(other.Count(".bundle"), 2);
  Run(R"(
    assert(require "comp:Hero:ui.main" == "hero")
    cache:UnloadComponent("Hero")
    assert(not cache:GetAssetCache("Assets/Game/Hero/Lua/ui/main.lua.bytes", false))
    assert(require "comp:Heroes:a" == 1)
  )");

  const int requests = other.Count();
  EXPECT_EQ(LoadComponent(url, "Hero", /*skipCatalog=*/true), "ok");
  EXPECT_EQ(other.Count(), requests);
  Run("assert(cache:GetAssetCache('Assets/Game/Hero/Lua/ui/main.lua.bytes', false))");
}

TEST_F(AssetCache, AComponentThatCannotBeLocatedEndsThroughItsFailCallback) {
  EXPECT_EQ(LoadComponent("catalog.json", "x", /*skipCatalog=*/true), "failed");
  EXPECT_EQ(LoadComponent(Server().Url("/x/Android/catalog.json"), "x"), "failed");

  // Under a wrong label no prefix is recorded for the component's bundles.
  EXPECT_EQ(LoadComponent(Server().Publish("y", {{"a.lua", ""}}, "y"), "wrong"), "ok");
  Run("load = Packlet.LoadAssetAsync('Assets/Game/y/a.lua.bytes')");
  Until("load.error:find(\"no component 'y'\")");
}

TEST_F(AssetCache, AFailedPathStaysFailedUntilItIsCleared) {
  Finish("LoadAssetAsync('a.txt', Engine.SceneObject)");
  Finish("LoadAssetAsync('a.txt', Engine.TextAsset)");
  Run("assert(not cache:GetAssetCache('a.txt')); cache:ClearAssetCache('a.txt')");
  Finish("LoadAssetAsync('a.txt', Engine.TextAsset)");
  Run(R"(
    assert(cache:GetAssetCache("a.txt").text == "A" and not cache:GetAssetCache("a.txt", false))
    cache:ClearAssetCache("Assets/Game/demo/a.txt", false)
    load = Packlet.LoadAssetAsync("a.txt")
    assert(not load.isDone, "it was released")
  )");
  Until("load.asset");
  Run("cache:GetReleaseMethod(Engine.TextAsset)(load); assert(not load.asset)");
}

TEST_F(AssetCache, CleanupSparesOnlyWhatFinishesTheExit) {
  Run(R"(
    timers = TamrikFramework.Platform.TimerManager.Instance
    asleep = Engine.SceneObject("asleep")
    asleep:SetActive(false)
    tree = Packlet.InstantiateAsync("tree.prefab.json")
  )");
  Until("tree.asset");
  log.Clear();
  Run("cache:Cleanup(); assert(not tree.asset, 'it was released, not just destroyed')");
  EXPECT_THAT(log.Lines(),
              testing::ElementsAre("开始清理资源引用计数",
                                   "开始清理资源引用计数 --Assets/Game/demo/Lua/GameMain.lua.bytes",
                                   "结束清理资源引用计数"));
  Frames();
  Run(R"(
    for name, spared in pairs {AssetMgr = true, KeltoEnv = true, TamrikMonoSingleton = true,
                               ["Main Camera"] = true, TimerManager = false, NativeBridge = false} do
      assert((Engine.SceneObject.Find(name) ~= nil) == spared, name)
    end
    assert(asleep.name == "asleep" and Packlet.LoadAssetAsync("a.txt").error:find("no loaded catalog"))
  )");
}

TEST_F(AssetCache, TheCacheFoldersFollowTheGame) {
  Launch("next", Files());
  const auto downloads = files / "files/Quillo/download/vantor";
  Run("settings = TamrikFramework.Platform.Settings");
  EXPECT_EQ(Eval<std::string>("settings.CachePrivateTextrueResPath"), downloads / "next");
  EXPECT_EQ(Eval<std::string>("settings.CachePublicTextrueResPath"),
            downloads / "gameCommonPicRes");
  EXPECT_TRUE(is_directory(downloads / "gameCommonPicRes"));
  EXPECT_EQ(FindFiles(downloads / "next").size(), 1u);
}

TEST(ContentBaseUrl, EndsBeforeThePlatformsFolder) {
  EXPECT_EQ(ContentBaseUrl("http://a/game/Android/Android.json"), "http://a/game/");
  EXPECT_EQ(ContentBaseUrl("http://a/Android/iOS/catalog.json"), "http://a/Android/");
  EXPECT_EQ(ContentBaseUrl("iOS://a/Android/catalog.json"), "iOS://a/");
  EXPECT_THROW(ContentBaseUrl("http://a/android/catalog.json"), Error);
}

}  // namespace
}  // namespace tamrik::test
