#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace tamrik::lua {

/// The allocator of one Lua state: small blocks that the state frees are kept, by their exact
/// size, for its next objects of that size. The collector frees what a cycle found dead in one
/// sweep, and the general allocator would otherwise merge those chunks only to split them again
/// for the next objects. One thread at a time, as the state is.
class Blocks {
 public:
  Blocks() = default;
  Blocks(const Blocks&) = delete;
  ~Blocks();

  /// The state's allocation function, with this as its user data.
  static void* Allocate(void* blocks, void* block, size_t size, size_t newSize);

  /// Blocks of this many bytes at most are kept.
  static constexpr size_t largestKept = 512;
#if defined(__SANITIZE_ADDRESS__)
  // None, so that the sanitizer still sees a block used after it was freed.
  static constexpr size_t mostKeptBytes = 0;
#else
  static constexpr size_t mostKeptBytes = size_t{1} << 22;
#endif

 private:
  void* Take(size_t size);
  void Give(void* block, size_t size);

  /// Each block here holds at least as many bytes as its index.
  std::array<std::vector<void*>, largestKept + 1> _kept;
  size_t _keptBytes = 0;
};

}  // namespace tamrik::lua
