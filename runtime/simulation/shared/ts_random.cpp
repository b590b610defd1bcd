/*
 * Draws reproducible numbers from one global counter, which `SetSeed` and `BeginTick` set and each
 * draw moves on.
 */
#include "runtime/simulation/shared/ts_random.h"

namespace tamrik {
namespace {

uint64_t currentSeed = 1;
uint64_t counter = 1;

// The generator is SplitMix64: a counter with an odd stride, put through this mixer.
uint64_t Mix(uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

// Keeps the upper half, so a draw is below 2^32, as the callers need.
uint64_t Draw32Bits() { return Mix(counter += 0x9E3779B97F4A7C15) >> 32; }

}  // namespace

void TSRandom::SetSeed(int64_t seed) { counter = currentSeed = static_cast<uint64_t>(seed); }

void TSRandom::BeginTick(int tick) {
  // Mixing the seed first keeps seed 1 at tick 2 apart from seed 2 at tick 1, whose plain sums are
  // equal.
  counter = Mix(Mix(currentSeed) + static_cast<uint64_t>(tick));
}

// Raw 2^32 is 1, so a draw of 2^31 gives 0.5.
fixed::Fixed TSRandom::Value() { return fixed::Fixed::FromRaw(static_cast<int64_t>(Draw32Bits())); }

int TSRandom::RangeInt(int low, int high) {
  if (high <= low) return low;
  // Widened first, since the distance between two ints may not fit an int.
  const auto span = static_cast<uint64_t>(int64_t{high} - low);
  // Scales the draw to the span: from 5 to 15, a draw of 2^31 gives 5 + 5 = 10. Both factors are
  // below 2^32, so the product fits.
  return static_cast<int>(low + static_cast<int64_t>(Draw32Bits() * span >> 32));
}

fixed::Fixed TSRandom::Range(fixed::Fixed low, fixed::Fixed high) {
  return high <= low ? low : low + (high - low) * Value();
}

}  // namespace tamrik
