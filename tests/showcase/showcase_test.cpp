#include <cstdlib>

#include <tamrik/tamrik.h>

#include "platform/sound/mixer.h"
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

TEST_F(Showcase, TheSoundPagePlaysAllFourChannels) {
  Run("menu.buttons.Sound:Click()");
  ASSERT_TRUE(Until("menu.page.loading == 0"));
  Frames(5);
  Run(R"(local audio = TamrikFramework.Game.AudioManager.Instance
         local function playing(sources)
           local names = {}
           for _, source in ipairs(sources) do
             if source.isPlaying then names[#names + 1] = source.gameObject.name end
           end
           return table.concat(names, " ")
         end
         assert(playing(audio:GetComponentsInChildren(Engine.AudioSource)) == "BackgroundAudio SingleAudio MultipleAudio")
         assert(playing(menu.page.world:GetComponentsInChildren(Engine.AudioSource)) == "Shape"))");
  float loudest = 0;
  for (const Vector2 sample : engine::GetSystem<sound::Mixer>().LastMix()) {
    loudest = std::max({loudest, std::abs(sample.x), std::abs(sample.y)});
  }
  EXPECT_GT(loudest, 0.05);
  Run("menu.page:Close()");
  Frames(2);
}

}  // namespace
}  // namespace tamrik
