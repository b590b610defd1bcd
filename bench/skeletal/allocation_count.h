#pragma once

#include <cstdint>

namespace tamrik::bench {

/// How many times the calling thread has asked for memory since the program began.
uint64_t AllocationCount();

}  // namespace tamrik::bench
