/*
 * Builds a masked scroll view with a button in Lua, touches it through the embedding API and reads
 * back colours, clicks and offsets. Each test starts from the same scene, at the top of the
 * content. Positions are pixels from the screen's bottom left.
 */
#include <tamrik/tamrik.h>

#include "tests/game/screen_test.h"

namespace tamrik {
namespace {

/// A view of 100 by 100 at (100, 100) onto content 500 high, with a button at the content's top.
class Controls : public test::ScreenTest {
 protected:
  // The content's bottom is at 100 - 400 = -300 on the screen, so the button spans y 150 to 200
  // and x 100 to 250, of which the mask shows x up to 200.
  Controls() {
    Run(R"(
      local frame = add(node(canvas, 100, 100, 100, 100), Engine.Image, { color = Engine.Color('#0000ff') })
      add(frame, Engine.RectMask)
      content = node(frame, 0, -400, 100, 500)
      view = add(frame, Engine.ScrollView, { content = content, horizontal = false })
      button = add(add(node(content, 0, 450, 150, 50), Engine.Image), Engine.Button, { selectedColor = Engine.Color('#00ff00') })
      clicks = 0
      button.onClick:Add(function() clicks = clicks + 1 end))");
    Frames();
  }

  int Clicks() { return Eval<int>("clicks"); }
  // Gives 0 at the top and 400 at the bottom, where 500 of content has passed a view of 100.
  float Scrolled() { return Eval<float>("content.offsetMin.y + 400"); }
};

TEST_F(Controls, AButtonShowsItsStateAndClicksOnlyForAWholeTapOnIt) {
  Press({150, 175});
  EXPECT_EQ(ColorAt(150, 175), "#c7c7c7");
  Release();
  EXPECT_EQ(ColorAt(150, 175), "#00ff00");
  EXPECT_EQ(Clicks(), 1);

  Tap({225, 175});  // On the part that the mask hides.
  EXPECT_EQ(ColorAt(225, 175), backdrop);
  EXPECT_EQ(ColorAt(150, 175), "#ffffff");

  Press({150, 175});
  tamrik_touch(0, 4, 150, 175);
  Frames();
  // The content follows the finger up by 30 and the button with it, so the release is over the
  // button but ends a scroll, not a click.
  Drag({150, 160}, {0, 30});
  Release();
  Run("button.interactable = false");
  Tap({150, 195});
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(Controls, AHigherCanvasTakesTheTouchAndAListenerMayDestroyItsButton) {
  Run(R"(
    cover = add(add(Engine.SceneObject(), Engine.Canvas, { sortingOrder = 1 }), Engine.Image)
    add(cover, Engine.Button).onClick:Add(function() Engine.Destroy(cover.gameObject) end))");
  // This tap's listener destroys the cover, so the second tap reaches the button below.
  Tap({150, 175});
  EXPECT_EQ(Clicks(), 0);
  Tap({150, 175});
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(Controls, ContentFollowsAFingerCoastsAndComesToRestWithinItsEnds) {
  Drag({150, 110}, {30, 40});
  EXPECT_FLOAT_EQ(Scrolled(), 40);
  Run("assert(content.offsetMin.x == 0)");
  Release();
  Frames(5);
  EXPECT_GT(Scrolled(), 60);
  Frames(400);
  Run("assert(view.velocity == V.zero); view.verticalNormalizedPosition = 1");

  Drag({150, 190}, {0, -80});
  EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-10), testing::Gt(-40)));
  Release();
  Frames(100);
  EXPECT_EQ(Scrolled(), 0);

  Run("view.movementType = Engine.MovementType.Clamped");
  Drag({150, 190}, {0, -80});
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(Controls, AScrollbarShowsThePositionAndSetsIt) {
  Run(R"(
    local track = add(node(canvas, 300, 0, 20, 200), Engine.Image)
    handle = node(track, 0, 0, 0, 0)
    view.verticalScrollbar = add(track, Engine.Scrollbar, { handleRect = handle, vertical = true })
    view.onValueChanged:Add(function(position) reported = position.y end))");
  Frames();
  Run("assert(math.abs(handle.rect.height - 40) < 0.01 and handle.anchorMax.y == 1)");
  // The handle is 200 * 100 / 500 = 40 high, which leaves 160 to travel; 80 is half of that, and
  // half of 400 is 200.
  Drag({310, 180}, {0, -80});
  EXPECT_NEAR(Scrolled(), 200, 0.01);
  EXPECT_NEAR(Eval<float>("reported"), 0.5, 1e-4);
}

}  // namespace
}  // namespace tamrik
