/*
 * Each draw builds a fresh generator seeded with the sum of draw count, seed offset and online
 * tick, so no generator state outlives a call.
 */
#include "runtime/simulation/light/sim_random.h"

#include "platform/base/log.h"
#include "runtime/simulation/light/game_simulation.h"
#include "runtime/simulation/light/subtractive_generator.h"

namespace tamrik {

void SimRandom::Reset() {
  CurrentRandomTimes = 0;
  SeedOffset = 1;
}

void SimRandom::SetSeed(int32_t seed) {
  SeedOffset = seed;
  if (GameSimulation::Online().CurrentTick >= 1) {
    LogError("Error: 游戏已经开始，修改随机种子会造成不确定。！！！");
  }
}

int32_t SimRandom::RandomInt(int32_t minValue, int32_t maxValue) {
  const int64_t draws = CurrentRandomTimes;
  const auto seed = static_cast<int32_t>(draws + SeedOffset + GameSimulation::Online().CurrentTick);
  const int32_t number = SubtractiveGenerator(seed).Next(minValue, maxValue);
  // Counted only after `Next` returns, so a draw that throws on crossed bounds leaves the sequence
  // unmoved.
  CurrentRandomTimes = static_cast<int32_t>(draws + 1);
  return number;
}

}  // namespace tamrik
