#pragma once

#include "platform/base/math.h"
#include "tests/game/lua_test.h"

namespace tamrik::test {

/// A small screen to draw on and to touch. Chunks have the globals `canvas`; `V`, which is
/// `Engine.Vector2`; `add(owner, class, members)`; and `node(parent, x, y, width, height)`, a
/// rectangle placed from its parent's bottom left.
class ScreenTest : public LuaTest {
 protected:
  static constexpr const char* backdrop = "#000000";

  ScreenTest();

  /// As "#rrggbb".
  std::string ColorAt(int x, int y);

  // Each goes through the embedding API, and takes a frame for each step.
  void Press(Vector2 at);
  void MoveTo(Vector2 to);
  void Release();
  void Tap(Vector2 at);
  /// Without letting go.
  void Drag(Vector2 from, Vector2 by);

  void Type(const std::string& text);
  void Strike(const std::string& key);

  /// Where the finger last touched.
  Vector2 Finger() const { return _finger; }

 private:
  void Touch(int phase, Vector2 at);

  Vector2 _finger{};
};

}  // namespace tamrik::test
