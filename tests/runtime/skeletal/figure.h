#pragma once

#include "platform/base/files.h"
#include "platform/render/display.h"
#include "tests/game/lua_test.h"
#include "tests/support/source_path.h"

namespace tamrik::test {

/// Runs figure.lua on a screen where a pixel of a skeleton's JSON is a pixel.
class FigureTest : public LuaTest {
 protected:
  FigureTest() : LuaTest(200, 200) {
    Run(ReadFile(SourcePath("tests/runtime/skeletal/figure.lua")));
  }

  /// The colours at these points, from the middle of the screen, after one more frame: a letter
  /// for each of the colours in figure.lua, '.' for black and '?' for any other.
  std::string Seen(std::initializer_list<std::pair<int, int>> points) {
    Frames();
    const render::Picture screen = render::Display::Get().Screenshot();
    std::string letters;
    for (const auto& [x, y] : points) {
      const auto [r, g, b, a] = screen.At(100 + x, 100 + y);
      const auto isPure = [](int channel) { return channel < 8 || channel > 247; };
      const int bits = r / 128 + g / 128 * 2 + b / 128 * 4;
      letters += isPure(r) && isPure(g) && isPure(b) ? ".RGYBMCW"[bits] : '?';
    }
    return letters;
  }
};

}  // namespace tamrik::test
