/*
 * Draws small scenes through the Lua engine interface and checks the colour of single pixels. The
 * fixture sets up the camera and defines quad, and each test adds objects in Lua and then reads
 * the screen with ColorAt. Pixel coordinates start at the bottom left, so the origin of the world
 * is at (200, 150) and the point (0, 1) at (200, 250). Lua globals such as near, far or object
 * live on between the Run calls of a test.
 */
#include <tamrik/tamrik.h>

#include "platform/render/picture.h"
#include "tests/game/screen_test.h"

namespace tamrik {
namespace {

/// The camera sees 4 by 3 units around the origin, 100 pixels to the unit.
class World : public test::ScreenTest {
 protected:
  World() {
    // An orthographicSize of 1.5 is half the visible height, so 3 units fill the 300 pixels of the
    // screen's height.
    Run(R"(
      camera = Engine.Camera.main
      camera.orthographic, camera.orthographicSize = true, 1.5
      function quad(hex, x, y, z, shader)
        local renderer = add(Engine.SceneObject(), Engine.MeshRenderer, {
          mesh = Engine.Mesh.Quad(), color = Engine.Color(hex),
          material = Engine.Material(Engine.Shader.Find(shader or "Unlit")) })
        renderer.transform.position = Engine.Vector3(x, y, z)
        return renderer
      end)");
  }
};

TEST_F(World, LayerThenOrderThenDistanceDecideWhatIsInFront) {
  // The steps build on each other. Distance puts the red quad in front, then a higher order puts
  // the green one there, then a higher layer outranks that order.
  Run("near, far = quad('#ff0000', 0, 0, 1), quad('#00ff00', 0, 0, 2)");
  EXPECT_EQ(ColorAt(200, 150), "#ff0000");
  Run("far.sortingOrder = 1");
  EXPECT_EQ(ColorAt(200, 150), "#00ff00");
  Run("Engine.Graphics.sortingLayers = { 'Default', 'Top' }; near.sortingLayerName = 'Top'");
  EXPECT_EQ(ColorAt(200, 150), "#ff0000");
  // The additive quad has order 2, above the green quad's 1, so it is drawn after it and adds up
  // to #00ffff.
  Run("near.enabled = false; quad('#0000ff', 0, 0, 0, 'Additive').sortingOrder = 2");
  EXPECT_EQ(ColorAt(200, 150), "#00ffff");
}

TEST_F(World, WhatFacesAwayLiesBehindTheCameraOrIsHugeDoesNoHarm) {
  // None of the red quads may show: one faces away, one lies behind the camera, and one has a
  // scale near the largest float and no height. The floor reaches 500 units each way and so passes
  // below the camera and behind it.
  Run(R"(
    camera.orthographic = false
    quad('#ff0000', 0, 0, 0).transform.eulerAngles = Engine.Vector3(0, 180, 0)
    quad('#ff0000', 0, 0, -11)
    quad('#ff0000', 0, 0, 0).transform.localScale = Engine.Vector3(3e38, 0, 3e38)
    local floor = quad('#0000ff', 0, -1, 0).transform
    floor.eulerAngles, floor.localScale = Engine.Vector3(90, 0, 0), Engine.Vector3.one * 1000)");
  // This point lies 5 pixels above the middle of the screen, where the horizon is, so even the
  // huge floor must not reach it.
  EXPECT_EQ(ColorAt(200, 155), backdrop);
  EXPECT_EQ(ColorAt(200, 20), "#0000ff");
}

TEST_F(World, ASpriteStandsUprightTurnsWithItsObjectAndShowsChangedPixels) {
  // At 10 pixels per unit the texture is 2 units wide and covers the screen from (100, 50) to
  // (300, 250). Its rows count from the bottom, so rows 10 to 19 are the upper half.
  Run(R"(
    texture = Engine.Texture2D(20, 20)
    function paintTopLeft(hex)
      for i = 0, 99 do texture:SetPixel(i % 10, 10 + i // 10, Engine.Color(hex)) end
    end
    paintTopLeft('#ff0000')
    local sprite = Engine.Sprite(texture)
    sprite.pixelsPerUnit = 10
    object = add(Engine.SceneObject(), Engine.SpriteRenderer, { sprite = sprite }))");
  EXPECT_EQ(ColorAt(120, 230), "#ff0000");
  EXPECT_EQ(ColorAt(120, 70), backdrop);
  // A quarter turn brings the top left corner to the bottom left. The texture is repainted without
  // touching the sprite, so the new colour shows that changed pixels are picked up.
  Run("object.transform.eulerAngles = Engine.Vector3(0, 0, 90); paintTopLeft('#00ff00')");
  EXPECT_EQ(ColorAt(120, 70), "#00ff00");
  Run("Engine.Destroy(texture)");
  Frames();
  EXPECT_EQ(ColorAt(120, 70), backdrop);
}

TEST_F(World, AScriptReworksItsCamerasImageBelowTheInterface) {
  // The handler receives itself, the source and the destination. The tint turns the white quad
  // green, while the white image on the canvas keeps its colour because the interface is drawn
  // afterwards.
  Run(R"(
    quad('#ffffff', 0, 1, 0)
    add(node(canvas, 0, 0, 10, 10), Engine.Image)
    local tint = Engine.Material()
    tint.color = Engine.Color('#00ff00')
    add(camera, TamrikFramework.Game.LuaBehaviour):Initialize({
      OnRenderImage = function(...)
        local _, source, destination = ...
        assert(select('#', ...) == 3 and source.width == 400)
        Engine.Graphics.Blit(source, destination, tint)
      end }))");
  EXPECT_EQ(ColorAt(200, 250), "#00ff00");
  EXPECT_EQ(ColorAt(5, 5), "#ffffff");
}

TEST_F(World, GizmosShowForOneFrameAndOnlyWhenEnabled) {
  const std::string draw =
      "Engine.Gizmos.DrawLine(Engine.Vector3(-1, 1, 0), Engine.Vector3(1, 1, 0))";
  Run(draw);
  EXPECT_EQ(ColorAt(200, 250), backdrop);
  Run("Engine.Gizmos.enabled = true;" + draw);
  EXPECT_EQ(ColorAt(200, 250), "#ffffff");
  // Gizmos are still enabled here, so the line is gone because it lasts one frame.
  Frames();
  EXPECT_EQ(ColorAt(200, 250), backdrop);
}

TEST_F(World, AScreenshotIsWrittenTopRowFirstOrFailsWithALogLine) {
  // The quad covers the top left 100 by 100 pixels, so a red first pixel proves that the top row
  // comes first.
  Run("quad('#ff0000', -1.5, 1, 0)");
  ASSERT_EQ(tamrik_screenshot((files / "shot.png").c_str()), 0);
  const render::Picture shot = render::DecodePicture(ReadFile(files / "shot.png"));
  EXPECT_EQ(shot.Width(), 400);
  EXPECT_EQ(shot.Data()[0], (render::Pixel{255, 0, 0, 255}));

  // The folder "missing" does not exist, so the file cannot be created.
  EXPECT_EQ(tamrik_screenshot((files / "missing/shot.png").c_str()), -1);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("cannot write"));
}

}  // namespace
}  // namespace tamrik
