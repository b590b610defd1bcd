/*
 * Draws one UI package from two places, first from files in the resources folder and then from a
 * game that a local content server publishes. Both tests share the same package: a description
 * that maps the item Panel to a prefab, and the prefab itself, a red image over the left half of
 * its parent. Pixel colours prove that the created object reaches the screen.
 */
#include "platform/engine/engine.h"
#include "runtime/content/content_base_url.h"
#include "runtime/core/settings.h"
#include "tests/content/content_server.h"
#include "tests/game/screen_test.h"

namespace tamrik {
namespace {

using UIPackage = test::ScreenTest;

const test::Files package{
    {"UI/Main.package.json", R"({"name": "Main", "items": {"Panel": "Panel.prefab.json"}})"},
    {"UI/Panel.prefab.json", R"({"components": [
       {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
       {"type": "Engine.Image", "color": "#ff0000"}]})"}};

TEST_F(UIPackage, ComesFromTheBuiltInResourcesAndItsTemplatesAreDrawn) {
  // Nothing is in the asset cache here, so the script expects the same path to fail with the flag
  // true and to load with false.
  test::WriteFiles(engine::GetOptions().filesDir / "resources", package);
  Run(R"(
    fails("UI/Main.package.json", Engine.UIPackage.AddPackage, "UI/Main", true)
    fails("outside", Engine.UIPackage.AddPackage, "../UI/Main", false)
    local main = Engine.UIPackage.AddPackage("UI/Main", false)
    assert(Engine.UIPackage.GetByName("Main") == main)
    fails("no item", main.CreateObject, main, "Other")
    main:CreateObject("Panel", canvas.transform)
    Engine.UIPackage.RemovePackage("Main")
    assert(Engine.UIPackage.GetByName("Main") == nil))");
  // The right anchor is 0.5, so on a screen 400 pixels wide the panel covers columns 0 to 199 and
  // the backdrop begins at 200.
  EXPECT_EQ(ColorAt(199, 299), "#ff0000");
  EXPECT_EQ(ColorAt(200, 299), backdrop);
}

TEST_F(UIPackage, ComesFromTheAssetCache) {
  test::ContentServer server;
  test::Files game = package;
  game["Lua/GameMain.lua"] = "";
  Settings::SetGameName("packaged");
  Settings::GameResCatalogUrl = server.Publish("packaged", game);
  // Derived from the catalogue address, so it has to follow Publish.
  Settings::GameResUrl = ContentBaseUrl(Settings::GameResCatalogUrl);
  Run(R"(
    local assets = TamrikFramework.Platform.AssetMgr.Instance
    assets:StartCoroutine(assets:Initialize("lua", function()
      description = assets:StartCoroutine(assets:LoadAssetAsync("UI/Main.package.json", Engine.TextAsset))
      panel = assets:StartCoroutine(assets:LoadAssetAsync("UI/Panel.prefab.json", Engine.SceneObject))
    end)))");
  // The callback sets panel last, so once panel is not nil, description exists as well.
  Until("panel and panel.isDone and description.isDone");
  Run("Engine.UIPackage.AddPackage('UI/Main', true):CreateObject('Panel', canvas.transform)");
  EXPECT_EQ(ColorAt(0, 0), "#ff0000");
}

}  // namespace
}  // namespace tamrik
