#include <cstdlib>

#include <tamrik/tamrik.h>

#include "runtime/content/content_base_url.h"
#include "tests/content/content_server.h"
#include "tests/game/lua_test.h"
#include "tests/support/source_path.h"

namespace tamrik {
namespace {

class Showcase : public test::LuaTest {
 protected:
  void SetUp() override {
    const std::string catalog = _server.PublishFolder(test::SourcePath("examples/showcase"));
    Run(fmt::format(R"(
      local Platform = TamrikFramework.Platform
      Platform.Settings.GameName = "showcase"
      Platform.Settings.GameResCatalogUrl = "{}"
      Platform.Settings.GameResUrl = "{}"
      local assets = Platform.AssetMgr.Instance
      assets:StartCoroutine(assets:Initialize("lua", function()
        require("GameMain")
        menu = require("Showcase.Menu")
      end)))",
                    catalog, ContentBaseUrl(catalog)));
    ASSERT_TRUE(Until("menu and menu.page"));
  }

  /// SHOWCASE_PICTURES names a folder to keep the pictures in.
  void Draw(const std::string& name) {
    const char* folder = std::getenv("SHOWCASE_PICTURES");
    const auto path = (folder ? folder : files.Path()) / (name + ".png");
    EXPECT_EQ(tamrik_screenshot(path.c_str()), 0);
  }

 private:
  test::ContentServer _server;
};

TEST_F(Showcase, EveryPageOpensDrawsAndClosesInBothOrientations) {
  for (const char* orientation : {"LandscapeLeft", "Portrait"}) {
    Run(fmt::format("Engine.Screen.orientation = Engine.ScreenOrientation.{}", orientation));
    Frames();
    for (const auto& name : Eval<std::vector<std::string>>("menu.names")) {
      Run(fmt::format("menu.buttons.{}:Click()", name));
      ASSERT_TRUE(Until("menu.page.loading == 0")) << name;
      Frames(30);
      Draw(name + "-" + orientation);
      EXPECT_EQ(TakeErrors(), "") << name << " in " << orientation;
    }
  }
  Run("menu.page:Close()");
  Frames(2);
}

}  // namespace
}  // namespace tamrik
