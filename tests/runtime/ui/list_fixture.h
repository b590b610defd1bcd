#pragma once

#include "tests/game/screen_test.h"

namespace tamrik::test {

/// A game with two cell templates: "Row", a plain cell, and "Shelf", a cell that holds a
/// horizontal list of its own. Chunks have `UI`, `V`, `add`, `canvas`, `templates`,
/// `List(parent, options)`, which builds a list from Lua, and `Check(list)`, which tells what is
/// wrong with the list's cells, or nothing.
class ListFixture : public ScreenTest {
 protected:
  ListFixture();

  /// A frame, then `Check` of each list named.
  void Step(const std::vector<std::string>& lists = {"list"}, Where where = Where::current());
  void Steps(int count, const std::vector<std::string>& lists = {"list"},
             Where where = Where::current());
  /// Moves the finger in steps of `by` over `count` frames, checking every frame.
  void Pull(Vector2 by, int count, const std::vector<std::string>& lists = {"list"},
            Where where = Where::current());
};

}  // namespace tamrik::test
