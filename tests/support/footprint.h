#pragma once

#include <cstdint>

namespace tamrik::test {

/// What this process holds.
struct Footprint {
  /// Hands freed memory back first. Memory says little under a sanitizer, which keeps it.
  static Footprint Now();

  int64_t residentBytes;
  int64_t threads;
  int64_t descriptors;
};

}  // namespace tamrik::test
