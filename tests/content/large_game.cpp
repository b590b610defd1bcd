/*
 * Builds scripts from a generator with its fixed default seed, so the same count gives the same
 * files on each call.
 */
#include "tests/content/large_game.h"

#include <random>

#include <fmt/core.h>

namespace tamrik::test {

Files LargeGame(int count) {
  std::minstd_rand random;
  Files files;
  for (int module = 1; module <= count; ++module) {
    std::string script = "local M = {}\n";
    while (script.size() < 10'000) {
      // Drawn in two declarations, since the order in which function arguments are evaluated is
      // not fixed.
      const auto name = random(), limit = random();
      script += fmt::format("function M.step{}(x) return math.min(x, {}) end\n", name, limit);
    }
    files[fmt::format("Lua/m{}.lua", module)] = fmt::format("{}return {}\n", script, module);
  }
  return files;
}

}  // namespace tamrik::test
