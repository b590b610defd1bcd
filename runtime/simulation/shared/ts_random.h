#pragma once

#include <cstdint>

#include "platform/fixed/fixed.h"

namespace tamrik {

/// The random source of synchronised code: the same draws give the same numbers on every peer.
///
/// In a lockstep game a number depends only on the seed, the tick and the draws made in that tick,
/// so neither a rollback nor a snapshot has anything to save of it.
class TSRandom {
 public:
  /// Starts afresh, with the seed 1.
  static void Init() { SetSeed(1); }
  static void SetSeed(int64_t seed);
  static void BeginTick(int tick);

  /// From 0 up to, but not including, 1.
  static fixed::Fixed Value();
  /// From `low` up to, but not including, `high`; `low` if there is nothing between them.
  static int RangeInt(int low, int high);
  static fixed::Fixed Range(fixed::Fixed low, fixed::Fixed high);
};

}  // namespace tamrik
