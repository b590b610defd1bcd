#pragma once

#include <gmock/gmock.h>

#include "tests/game/lua_game.h"

namespace tamrik::test {

/// A `LuaGame` as a test fixture.
class LuaTest : public testing::Test, public LuaGame {
 protected:
  using LuaGame::LuaGame;
  using LuaGame::Run;
};

}  // namespace tamrik::test
