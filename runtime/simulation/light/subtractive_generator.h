#pragma once

#include <array>
#include <cstdint>

namespace tamrik {

/// Knuth's subtractive random numbers. Peers depend on every bit of this, down to how its 32-bit
/// arithmetic wraps and its doubles round.
class SubtractiveGenerator {
 public:
  explicit SubtractiveGenerator(int32_t seed);

  /// From `minValue` up to, but not including, `maxValue`. Fails if the bounds cross.
  int32_t Next(int32_t minValue, int32_t maxValue);

 private:
  static constexpr int length = 55;

  int32_t InternalSample();
  /// From 0 up to 1, in 2^31 and in 2^32 steps.
  double Sample();
  double LargeRangeSample();

  std::array<int32_t, length + 1> _table{};  ///< From 1.
  int _next = 0;
  int _nextPartner = 21;
};

}  // namespace tamrik
