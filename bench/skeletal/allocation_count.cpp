/*
 * Replaces the global new and delete operators so that each request for memory adds one to a
 * counter of the calling thread. Freeing leaves the counter alone, so it only goes up, and a
 * stretch of code is measured by the difference of two readings.
 */
#include "bench/skeletal/allocation_count.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// The whole benchmark program allocates through these. Each thread counts its own, so that the
// count of a frame is not disturbed by the engine's other threads.

namespace {

thread_local uint64_t allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
  ++allocations;
  // std::aligned_alloc wants a multiple of the alignment: 100 bytes aligned to 64 become 163 / 64
  // * 64 = 128.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  // malloc may return null for zero bytes, which would look like a failure below, so one byte is
  // asked for instead.
  void* memory = alignment <= alignof(std::max_align_t) ? std::malloc(size ? size : 1)
                                                        : std::aligned_alloc(alignment, rounded);
  if (!memory) throw std::bad_alloc();
  return memory;
}

}  // namespace

namespace tamrik::bench {

uint64_t AllocationCount() { return allocations; }

}  // namespace tamrik::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
// free takes memory from both malloc and std::aligned_alloc, so the forms below can ignore the
// size and alignment they are given.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
