/*
 * Spreads a seed over a table of 55 numbers, then makes each sample by subtracting one entry from
 * another and storing the result back, so the order of draws matters.
 */
#include "runtime/simulation/light/subtractive_generator.h"

#include <cstdlib>
#include <utility>

#include "platform/base/error.h"

namespace tamrik {
namespace {

constexpr int32_t modulus = INT32_MAX;
constexpr int32_t baseSeed = 161803398;

int32_t Subtract(int32_t a, int32_t b) {
  const auto difference = static_cast<int32_t>(int64_t{a} - b);
  return difference < 0 ? difference + modulus : difference;
}

}  // namespace

SubtractiveGenerator::SubtractiveGenerator(int32_t seed) {
  // `abs` would overflow on `INT32_MIN`; seeds 5 and -5 give the same table.
  int32_t previous = baseSeed - (seed == INT32_MIN ? INT32_MAX : std::abs(seed));
  int32_t current = 1;
  _table[length] = previous;
  for (int i = 1; i < length; ++i) {
    // 21 and 55 share no factor, so the slots 21, 42, 8 and so on never repeat.
    _table[21 * i % length] = current;
    previous = std::exchange(current, Subtract(previous, current));
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 1; i <= length; ++i)
      _table[i] = Subtract(_table[i], _table[1 + (i + 30) % length]);
  }
}

int32_t SubtractiveGenerator::Next(int32_t minValue, int32_t maxValue) {
  if (minValue > maxValue) throw Error("'minValue' cannot be greater than maxValue.");
  const int64_t range = int64_t{maxValue} - minValue;
  const double share = range <= modulus ? Sample() : LargeRangeSample();
  return static_cast<int32_t>(static_cast<int64_t>(share * static_cast<double>(range)) + minValue);
}

int32_t SubtractiveGenerator::InternalSample() {
  // Both indices wrap from 55 to 1; the first draw pairs entries 1 and 22.
  _next = _next % length + 1;
  _nextPartner = _nextPartner % length + 1;
  const int32_t value = Subtract(_table[_next], _table[_nextPartner]);
  // Keeps `Sample` below 1.
  return _table[_next] = value == modulus ? modulus - 1 : value;
}

double SubtractiveGenerator::Sample() { return InternalSample() * (1.0 / modulus); }

double SubtractiveGenerator::LargeRangeSample() {
  double sample = InternalSample();
  // A second draw picks the sign, so wide ranges advance the table twice.
  if (InternalSample() % 2 == 0) sample = -sample;
  return (sample + 2147483646.0) / 4294967293.0;
}

}  // namespace tamrik
