#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace tamrik {

/// The release of items that free themselves.
struct SelfFreeing {
  template <class Item>
  static void Free(Item&) {}
};

/// What a thread puts aside for its own later use, `most` at most: the memory of objects made at
/// every packet, whose frees come in bursts as the collector ends their scripts' shares, where the
/// general allocator would merge and split its chunks each time. `Release::Free` is given whatever
/// is left as the thread ends; items that free themselves need none. Under the address sanitizer
/// nothing is kept, so that it still sees a block used after its object is gone.
template <class Item, class Release = SelfFreeing>
class ThreadShelf {
 public:
#if defined(__SANITIZE_ADDRESS__)
  static constexpr size_t most = 0;
#else
  static constexpr size_t most = 1024;
#endif

  /// False if there is nothing.
  static bool Take(Item& item) {
    std::vector<Item>* items = Items();
    if (!items || items->empty()) return false;
    item = std::move(items->back());
    items->pop_back();
    return true;
  }

  /// False, with the item left as it was, if the shelf is full or gone.
  static bool Put(Item&& item) {
    std::vector<Item>* items = Items();
    if (!items || items->size() >= items->capacity()) return false;
    items->push_back(std::move(item));
    return true;
  }

 private:
  struct Shelf {
    // Room for all, so that putting one aside never allocates; without it, none are kept.
    Shelf() {
      try {
        items.reserve(most);
      } catch (const std::bad_alloc&) {
      }
    }
    ~Shelf() {
      ended = true;
      for (Item& item : items) Release::Free(item);
    }
    std::vector<Item> items;
  };

  /// Null once the thread's shelf is gone, for objects that outlive it as the thread ends.
  static std::vector<Item>* Items() {
    if (ended) return nullptr;
    thread_local Shelf shelf;
    return &shelf.items;
  }
  static inline thread_local bool ended = false;
};

}  // namespace tamrik
