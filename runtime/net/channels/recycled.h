#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace tamrik {

/// An allocator that keeps the blocks of single objects it freed for the next ones of the same
/// thread: for the objects made at every packet, whose frees come in bursts as the collector ends
/// their scripts' shares, where the general allocator would merge and split its chunks each time.
/// At most `mostKept` blocks are kept on a thread; they are freed as it ends. Under the address
/// sanitizer none are, so that it still sees a block used after its object is gone.
template <class T>
struct Recycled {
  using value_type = T;
#if defined(__SANITIZE_ADDRESS__)
  static constexpr size_t mostKept = 0;
#else
  static constexpr size_t mostKept = 1024;
#endif

  Recycled() = default;
  template <class U>
  Recycled(const Recycled<U>&) {}

  T* allocate(size_t count) {
    std::vector<void*>* kept = Kept();
    if (count != 1 || !kept || kept->empty()) {
      return static_cast<T*>(::operator new(count * sizeof(T)));
    }
    void* block = kept->back();
    kept->pop_back();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t count) {
    std::vector<void*>* kept = Kept();
    if (count != 1 || !kept || kept->size() >= std::min(mostKept, kept->capacity())) {
      return ::operator delete(block);
    }
    kept->push_back(block);
  }

  template <class U>
  bool operator==(const Recycled<U>&) const {
    return true;
  }

 private:
  struct Blocks {
    // Room for all, so that a free never allocates; without it, none are kept.
    Blocks() {
      try {
        blocks.reserve(mostKept);
      } catch (const std::bad_alloc&) {
      }
    }
    ~Blocks() {
      ended = true;
      for (void* block : blocks) ::operator delete(block);
    }
    std::vector<void*> blocks;
  };
  /// Null once the thread's blocks are gone, for objects that outlive them as the thread ends.
  static std::vector<void*>* Kept() {
    if (ended) return nullptr;
    thread_local Blocks kept;
    return &kept.blocks;
  }
  static inline thread_local bool ended = false;
};

}  // namespace tamrik
