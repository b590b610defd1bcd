/*
 * Nests three scroll views in Lua and sends them simulated presses and drags, to check which views
 * a drag moves and which flings a press ends. The fixture's script leaves the views and `moved` as
 * globals, which the tests' later scripts use.
 */
#include "tests/game/screen_test.h"

namespace tamrik {
namespace {

/// A `ScrollViewEx`, `inner`, inside two plain scroll views, `outer` and `top`.
class ScrollViewEx : public test::ScreenTest {
 protected:
  ScrollViewEx() {
    Run(R"(
      function view(parent, class)
        local frame = add(node(parent, 0, 0, 400, 300), Engine.Image)
        return add(frame, class, { content = node(frame, 0, 0, 400, 300), inertia = false, movementType = Engine.MovementType.Unrestricted })
      end
      top = view(canvas, Engine.ScrollView)
      outer = view(top.content, Engine.ScrollView)
      inner = view(outer.content, TamrikFramework.UI.ScrollViewEx)
      function moved(scroll)
        local offset = scroll.content.offsetMin
        scroll.content.anchoredPosition = V(200, 150)
        return offset ~= V.zero
      end)");
  }
};

TEST_F(ScrollViewEx, ADragAcrossItsAxisScrollsEveryEnclosingViewForItsWholeLength) {
  const struct {
    bool horizontal, vertical;
    // The first move decides who gets the drag. With only `horizontal` on, {3, 10} is forwarded,
    // while the tie {9, -9} stays with `inner`.
    Vector2 first;
    bool forwarded;
  } cases[] = {{true, false, {10, 3}, false}, {true, false, {3, 10}, true},
               {true, false, {9, -9}, false}, {false, true, {-10, 3}, true},
               {true, true, {3, 10}, false},  {false, false, {10, 3}, true}};
  for (const auto& [horizontal, vertical, first, forwarded] : cases) {
    SCOPED_TRACE(fmt::format("{} {} ({}, {})", horizontal, vertical, first.x, first.y));
    Run(fmt::format("inner.horizontal, inner.vertical = {}, {}", horizontal, vertical));
    const Vector2 start{200, 150};
    Press(start);
    MoveTo(start + first);
    // The components are swapped, so after {3, 10} the drag goes on by (50, 15), along the axis,
    // and must still stay forwarded.
    MoveTo(start + first + Vector2(first.y, first.x) * 5.0f);
    Release();
    // `moved` also puts the content back, so asking each view here is what lets the next case
    // start from rest.
    EXPECT_EQ(Eval<bool>("moved(inner)"), !forwarded);
    EXPECT_EQ(Eval<bool>("moved(outer)"), forwarded);
    EXPECT_EQ(Eval<bool>("moved(top)"), forwarded);
  }
}

TEST_F(ScrollViewEx, APressOnItStopsTheFlingOfEveryEnclosingView) {
  // `view` turned inertia off, and the velocity has to outlast the frames run below.
  Run(R"(
    for _, scroll in ipairs { top, outer } do scroll.inertia, scroll.velocity = true, V(0, 400) end)");
  Frames();
  Run("assert(outer.velocity.y > 0 and top.velocity.y > 0)");
  Press({200, 150});
  Run("assert(outer.velocity == V.zero and top.velocity == V.zero)");
}

}  // namespace
}  // namespace tamrik
