/*
 * Presses, drags and hides an on-screen stick and reads back, as one string, what its callbacks
 * reported. The constructor hooks the begin, move and end callbacks to the Lua table `heard`,
 * which `Heard` empties as it reads, so an expectation covers just the reports since the last one.
 * The final test follows a player with the camera instead.
 */
#include "tests/game/screen_test.h"

namespace tamrik {
namespace {

/// A knob that rests at (20, -10) from the screen's middle.
class Joystick : public test::ScreenTest {
 protected:
  // In screen units from the bottom left: the middle (200, 150) plus the knob's (20, -10).
  static constexpr Vector2 rest{220, 140};

  Joystick() {
    Run(R"(
      knob = add(Engine.SceneObject("knob", canvas.transform), Engine.Image).rectTransform
      knob.anchoredPosition, knob.sizeDelta = V(20, -10), V(200, 200)
      stick = add(knob, JoyStickTouch)
      heard = {}
      local function note(name) return function(...) heard[#heard + 1] = table.concat({ name, ... }, " ") end end
      stick:SetTouchBegin(note("begin"))
      stick:SetTouchMove(note("move"))
      stick.OnJSTouchEnd:Add(note("end")))");
  }

  std::string Heard() {
    return Run("local all = table.concat(heard, ', '); heard = {}; return all").As<std::string>();
  }
};

TEST_F(Joystick, FollowsAFingerWithinItsRadiusAndReportsWholeUnits) {
  Press(rest + Vector2(30, 20));
  EXPECT_EQ(Heard(), "begin 30000 20000, move 30000 20000");
  Run("assert(knob.anchoredPosition == V(50, 10))");
  Frames(2);
  EXPECT_EQ(Heard(), "move 30000 20000, move 30000 20000");

  // 100 is cut to the radius of 50, and reports are in thousandths: 50000.
  MoveTo(rest + Vector2(100, 0));
  EXPECT_EQ(Heard(), "move 50000 0, move 50000 0");
  Run("assert(knob.anchoredPosition == V(70, -10) and stick.TouchedAxis == V(50, 0))");
  // Fractions are cut towards zero before scaling: -0.6 gives 0 and 12.9 gives 12000.
  MoveTo(rest + Vector2(-0.6, 12.9));
  EXPECT_EQ(Heard(), "move 0 12000, move 0 12000");

  Release();
  Frames();
  EXPECT_EQ(Heard(), "end");
  Run("assert(knob.anchoredPosition == V(20, -10) and stick.TouchedAxis == V.zero)");
}

TEST_F(Joystick, LetsGoWhenItIsHiddenUnderTheFinger) {
  Press(rest + Vector2(0, -80));
  Run("knob.gameObject:SetActive(false)");
  Release();
  Run("knob.gameObject:SetActive(true)");
  Frames(2);
  // Hiding and releasing together give one end, and no move follows once the knob is back.
  EXPECT_EQ(Heard(), "begin 0 -50000, move 0 -50000, end");
}

TEST_F(Joystick, TheCameraKeepsItsOffsetWhileThePlayerLives) {
  Run(R"(
    player = Engine.SceneObject()
    player.transform.position = Engine.Vector3(1, 2, 3)
    add(knob, JoyStick, { player = player, offset = Engine.Vector3(0, 5, -5) })
    Engine.Destroy(player))");
  Frames(2);
  Run("assert(Engine.Camera.main.transform.position == Engine.Vector3(1, 7, -2))");
}

}  // namespace
}  // namespace tamrik
