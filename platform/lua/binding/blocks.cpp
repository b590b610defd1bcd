#include "platform/lua/binding/blocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tamrik::lua {

Blocks::~Blocks() {
  for (auto& blocks : _kept) {
    for (void* block : blocks) std::free(block);
  }
}

// Every block is one of malloc's, so that the state may begin with the standard allocator and
// go on with this one.
[[gnu::hot]] void* Blocks::Allocate(void* blocks, void* block, size_t size, size_t newSize) {
  auto& self = *static_cast<Blocks*>(blocks);
  // Without a block, `size` names the kind of object rather than a size.
  if (!block) return newSize ? self.Take(newSize) : nullptr;
  if (newSize == 0) {
    self.Give(block, size);
    return nullptr;
  }
  if (size > largestKept && newSize > largestKept) return std::realloc(block, newSize);
  void* moved = self.Take(newSize);
  // Lua counts on a shrinking block to stay; this one still holds the bytes asked for.
  if (!moved) return newSize <= size ? block : nullptr;
  std::memcpy(moved, block, std::min(size, newSize));
  self.Give(block, size);
  return moved;
}

void* Blocks::Take(size_t size) {
  if (size <= largestKept && !_kept[size].empty()) {
    void* block = _kept[size].back();
    _kept[size].pop_back();
    _keptBytes -= size;
    return block;
  }
  return std::malloc(size);
}

[[gnu::hot]] void Blocks::Give(void* block, size_t size) {
  if (size > largestKept || _keptBytes + size > mostKeptBytes) return std::free(block);
  try {
    _kept[size].push_back(block);
  } catch (...) {
    return std::free(block);
  }
  _keptBytes += size;
}

}  // namespace tamrik::lua
