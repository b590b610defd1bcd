#pragma once

#include <cstdint>

#include "platform/fixed/fixed.h"

namespace tamrik {

/// Lets scripts time the fixed-point operations, with one stopwatch.
class TSTest {
 public:
  static void Start();
  static void Stop();
  static void Reset();
  static void Restart();
  /// Whole milliseconds.
  static int64_t elapsedTime();

  /// Each gives the time of `n` such operations; 0 if `n` is below 1.
  static int64_t Add(int n, fixed::Fixed a, fixed::Fixed b);
  static int64_t Sub(int n, fixed::Fixed a, fixed::Fixed b);
  static int64_t Mult(int n, fixed::Fixed a, fixed::Fixed b);
  static int64_t Div(int n, fixed::Fixed a, fixed::Fixed b);
  static int64_t Sin(int n, fixed::Fixed a);
  static int64_t Cos(int n, fixed::Fixed a);
};

}  // namespace tamrik
