/*
 * Builds a bare canvas in Lua and turns a test's gestures into engine input, then reads the result
 * back as pixel colours. The touch gestures all go through Touch, which remembers the point for
 * Release and runs one frame, so a check that follows sees the effect.
 */
#include "tests/game/screen_test.h"

#include <tamrik/tamrik.h>

#include "platform/engine/input.h"
#include "platform/render/display.h"

namespace tamrik::test {

ScreenTest::ScreenTest() : LuaTest(400, 300) {
  // With both anchors at the parent's bottom left, the offsets are plain distances from that
  // corner.
  Run(R"(
    V = Engine.Vector2
    Engine.Camera.main.backgroundColor = Engine.Color("#000000")
    function add(owner, class, members)
      local component = owner.gameObject:AddComponent(class)
      for name, value in pairs(members or {}) do component[name] = value end
      return component
    end
    function node(parent, x, y, width, height)
      local rect = add(Engine.SceneObject("node", parent.transform), Engine.RectTransform)
      rect.anchorMin, rect.anchorMax = V(0, 0), V(0, 0)
      rect.offsetMin, rect.offsetMax = V(x, y), V(x + width, y + height)
      return rect
    end
    canvas = add(Engine.SceneObject("canvas"), Engine.Canvas))");
}

std::string ScreenTest::ColorAt(int x, int y) {
  const render::Pixel pixel = render::Display::Get().Screenshot().At(x, y);
  return fmt::format("#{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b);
}

void ScreenTest::Press(Vector2 at) { Touch(0, at); }
void ScreenTest::MoveTo(Vector2 to) { Touch(1, to); }
void ScreenTest::Release() { Touch(3, _finger); }

void ScreenTest::Tap(Vector2 at) {
  Press(at);
  Release();
}

void ScreenTest::Drag(Vector2 from, Vector2 by) {
  Press(from);
  // Goes half way first: from (150, 110) by (30, 40) passes through (165, 130) to (180, 150).
  MoveTo(from + by / 2.0f);
  MoveTo(from + by);
}

void ScreenTest::Type(const std::string& text) {
  engine::Input::FeedText(text);
  Frames();
}

void ScreenTest::Strike(const std::string& key) {
  // Down and up both arrive before the one frame that follows.
  for (const bool down : {true, false}) engine::Input::FeedKey(key, down);
  Frames();
}

void ScreenTest::Touch(int phase, Vector2 at) {
  _finger = at;
  tamrik_touch(0, phase, at.x, at.y);
  Frames();
}

}  // namespace tamrik::test
