/*
 * Checks canvas layout on a 400 by 300 screen, by asserts inside Lua and by single pixels. A
 * failed Lua assert fails the test through Run, at the line of the C++ call.
 */
#include "platform/canvas/layout/layout.h"

#include "platform/engine/scene/scene_object.h"
#include "tests/game/screen_test.h"

namespace tamrik {
namespace {

using Layout = test::ScreenTest;

TEST_F(Layout, AnchorsFollowTheScaledCanvasWhenTheScreenTurns) {
  Run(R"(
    add(canvas, Engine.CanvasScaler, { referenceResolution = V(200, 999) })
    bar = add(node(canvas, 0, 0, 0, 0), Engine.Image).rectTransform
    bar:Stretch(V(0.5, 1), V(1, 1))
    bar.offsetMin = V(0, -10)
    assert(bar.rect == Engine.Rect(-50, -5, 100, 10))
    fails("finite", function() bar.sizeDelta = V(0 / 0, 0) end))");
  // The canvas is 200 units wide on 400 pixels, so the scale is 2 and the bar covers x from 200
  // and y from 280.
  EXPECT_EQ(ColorAt(201, 281), "#ffffff");
  EXPECT_EQ(ColorAt(201, 279), backdrop);

  Run("Engine.Screen.orientation = Engine.ScreenOrientation.Portrait");
  // Upright, 300 pixels give a scale of 1.5: x starts at 150 and y at 400 - 15 = 385.
  EXPECT_EQ(ColorAt(151, 386), "#ffffff");
  EXPECT_EQ(ColorAt(149, 386), backdrop);
}

TEST_F(Layout, AGroupGivesMinimumsThenWishesThenSharesWhatIsLeft) {
  // Padding and spacing take 20. Of 100, 80 is left: minimums 20 and 40, and the last 20 go
  // towards a's wish of 60. Of 160, 140 is left: 60 and 40, then 40 shared 1 to 3 makes 70 and 70.
  Run(R"(
    local row = add(node(canvas, 0, 0, 0, 50), Engine.HorizontalLayoutGroup, {
      padding = Engine.Padding(5, 5, 0, 0), spacing = 10, childForceExpandWidth = false })
    local a = add(node(row, 0, 0, 0, 0), Engine.LayoutElement, { minWidth = 20, preferredWidth = 60, flexibleWidth = 1 })
    local b = add(node(row, 0, 0, 0, 0), Engine.LayoutElement, { minWidth = 40, flexibleWidth = 3 })
    local function widths(room)
      row.rectTransform.sizeDelta = V(room, 50)
      Engine.Canvas.ForceUpdateCanvases()
      return V(a.rectTransform.rect.width, b.rectTransform.rect.width)
    end
    assert(widths(10) == V(20, 40) and widths(100) == V(40, 40) and widths(160) == V(70, 70))
    assert(b.rectTransform.offsetMin.x == 85 and b.rectTransform.rect.height == 50)
    a.gameObject:SetActive(false)
    assert(widths(160).y == 150))");
}

struct CountingSource final : engine::Component, canvas::LayoutSource {
  canvas::Extent Measure(canvas::Axis) override {
    ++measures;
    return {};
  }
  int measures = 0;
};

TEST_F(Layout, RunsOnlyWhereSomethingHasChanged) {
  Run(R"(
    function column() return add(node(canvas, 0, 0, 100, 100), Engine.VerticalLayoutGroup) end
    still, changing = column(), column()
    watched = node(still, 0, 0, 0, 0).gameObject)");
  const auto source =
      Eval<std::shared_ptr<engine::SceneObject>>("watched")->AddComponent<CountingSource>();
  Frames();
  EXPECT_GT(std::exchange(source->measures, 0), 0);

  // Another column's change, a value set to what it was, and a move without a new size must not
  // measure again.
  Run("changing.spacing = 3; still.spacing = 0; still.rectTransform.anchoredPosition = V(9, 9)");
  Frames(3);
  EXPECT_EQ(source->measures, 0);
  Run("still.spacing = 3");
  Frames();
  EXPECT_GT(source->measures, 0);
}

TEST_F(Layout, ASpritesBorderKeepsItsSize) {
  Run(R"(
    local texture = Engine.Texture2D(3, 3)
    texture:SetPixel(0, 2, Engine.Color('#ff0000'))
    texture:SetPixel(1, 1, Engine.Color('#00ff00'))
    local sprite = Engine.Sprite(texture)
    sprite.border = Engine.Vector4(1, 1, 1, 1)
    add(node(canvas, 0, 0, 90, 90), Engine.Image, { sprite = sprite }))");
  // The border stays 1 pixel wide and the middle stretches over 1 to 88; scaled evenly, the corner
  // would cover 30 pixels and (1, 88) would be red.
  EXPECT_EQ(ColorAt(0, 89), "#ff0000");
  EXPECT_EQ(ColorAt(1, 88), "#00ff00");
  EXPECT_EQ(ColorAt(88, 1), "#00ff00");
}

}  // namespace
}  // namespace tamrik
