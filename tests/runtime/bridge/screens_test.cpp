#include "tests/game/screen_test.h"

namespace tamrik {
namespace {

class Screens : public test::ScreenTest {
 protected:
  Screens() {
    Run(R"(
      bridge = TamrikFramework.Platform.NativeBridge.Instance
      add(canvas, Engine.Image, { color = Engine.Color("#ff0000") })
      story = ""
      function fail()
        bridge:ShowLoadngFailScene(function() story = story .. "exit " end, function() story = story .. "retry " end)
      end)");
  }

  void TapButton(const std::string& name) {
    Frames();
    Tap(Eval<Vector3>("bridge.loadingFailUI.transform:Find('" + name + "').position"));
  }
};

TEST_F(Screens, TheLoadingScreenCoversTheGameAndSuitsTheOrientation) {
  Run("Engine.Screen.orientation = Engine.ScreenOrientation.Portrait; bridge:ShowLoadingScene()");
  Frames();
  Run(R"(
    local loading = bridge.loadingUI:GetComponent(TamrikFramework.Platform.Loading)
    assert(loading.canvasScaler.referenceResolution == V(750, 1336))
    Engine.SceneObject('bare'):AddComponent(TamrikFramework.Platform.Loading))");
  Frames();  // One without a scaler has nothing to size, and is no error.
  EXPECT_NE(ColorAt(5, 5), "#ff0000");
  Run("bridge:HideLoadingScene()");
  EXPECT_EQ(ColorAt(5, 5), "#ff0000");
}

TEST_F(Screens, TouchesPressExitAndRetryOnceEachAndARetryUncoversTheGame) {
  Run("bridge:ShowLoadngFailScene(nil, nil)");
  TapButton("Retry");
  EXPECT_NE(ColorAt(5, 5), "#ff0000");

  Run("fail()");
  for (const char* button : {"Exit", "Exit", "Retry", "Retry"}) TapButton(button);
  EXPECT_EQ(Eval<std::string>("story"), "exit retry ");
  EXPECT_EQ(ColorAt(5, 5), "#ff0000");
}

}  // namespace
}  // namespace tamrik
