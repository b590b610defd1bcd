#pragma once

#include <cstdint>

namespace tamrik {

/// Random numbers that depend only on the seed, the online world's tick and the count of draws.
class SimRandom {
 public:
  /// Draws since the last `Reset`; stepping does not clear it.
  static inline int32_t CurrentRandomTimes = 0;
  static inline int32_t SeedOffset = 1;

  static void Reset();

  /// Logs an error once the game has begun, but takes the seed all the same.
  static void SetSeed(int32_t seed);

  /// From `minValue` up to, but not including, `maxValue`.
  static int32_t RandomInt(int32_t minValue, int32_t maxValue);
};

}  // namespace tamrik
