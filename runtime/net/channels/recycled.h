#pragma once

#include <cstddef>
#include <new>

#include "runtime/net/channels/thread_shelf.h"

namespace tamrik {

/// An allocator that keeps the blocks of single objects it freed for the next ones of the same
/// thread.
template <class T>
struct Recycled {
  using value_type = T;

  Recycled() = default;
  template <class U>
  Recycled(const Recycled<U>&) {}

  T* allocate(size_t count) {
    void* block = nullptr;
    if (count != 1 || !Blocks::Take(block))
      return static_cast<T*>(::operator new(count * sizeof(T)));
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t count) {
    void* freed = block;
    if (count != 1 || !Blocks::Put(std::move(freed))) ::operator delete(block);
  }

  template <class U>
  bool operator==(const Recycled<U>&) const {
    return true;
  }

 private:
  struct Unused {
    static void Free(void* block) { ::operator delete(block); }
  };
  using Blocks = ThreadShelf<void*, Unused>;
};

}  // namespace tamrik
