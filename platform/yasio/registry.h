#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/yasio/spin_lock.h"

namespace tamrik::yasio {

/// Hands out the handles of one kind of object, and finds them again. Any thread.
///
/// A handle names a slot, the slot's generation and the registry's kind. Freeing a slot moves its
/// generation on, so a handle kept after its object is gone, one of another kind, or a number made
/// up, finds nothing; and no handle is ever given twice.
template <class T>
class Registry {
 public:
  Registry() : _kind(NextKind()) {}

  intptr_t Add(std::shared_ptr<T> object) {
    const std::lock_guard lock(_mutex);
    size_t index;
    if (_free.empty()) {
      index = _slots.size();
      _slots.emplace_back();
    } else {
      index = _free.back();
      _free.pop_back();
    }
    _slots[index].object = std::move(object);
    return Handle(index, _slots[index].generation);
  }

  std::shared_ptr<T> Find(intptr_t handle) const {
    const std::lock_guard lock(_mutex);
    const Slot* slot = Locate(handle);
    return slot ? slot->object : nullptr;
  }

  /// Calls `use` with the object under the registry's lock, which it must not take again; false,
  /// without the call, if there is none. For work of a few instructions, many times over.
  template <class Use>
  bool Visit(intptr_t handle, Use&& use) const {
    const std::lock_guard lock(_mutex);
    const Slot* slot = Locate(handle);
    if (slot) use(*slot->object);
    return slot != nullptr;
  }

  /// As `Visit`, with the registry's share of the object, for a use that may keep a copy of it.
  template <class Use>
  bool VisitShared(intptr_t handle, Use&& use) const {
    const std::lock_guard lock(_mutex);
    const Slot* slot = Locate(handle);
    if (slot) use(slot->object);
    return slot != nullptr;
  }

  /// Null if it was not there.
  std::shared_ptr<T> Remove(intptr_t handle) {
    const std::lock_guard lock(_mutex);
    Slot* slot = const_cast<Slot*>(Locate(handle));
    if (!slot) return nullptr;
    ++slot->generation;
    _free.push_back(slot - _slots.data());
    return std::move(slot->object);
  }

 private:
  struct Slot {
    std::shared_ptr<T> object;
    uint32_t generation = 1;
  };

  // Far from small numbers, which scripts are likely to make up.
  static constexpr intptr_t marker = intptr_t{1} << 62;
  static constexpr size_t mostSlots = size_t{1} << 24;

  static int NextKind() {
    static std::atomic<int> next{1};
    return next++ & 15;
  }

  intptr_t Handle(size_t index, uint32_t generation) const {
    return marker | intptr_t{generation} << 28 | static_cast<intptr_t>(index) << 4 | _kind;
  }

  const Slot* Locate(intptr_t handle) const {
    if ((handle & marker) == 0 || (handle & 15) != _kind) return nullptr;
    const size_t index = (handle >> 4) & (mostSlots - 1);
    const auto generation = static_cast<uint32_t>(handle >> 28);
    if (index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[index];
    return slot.generation == generation && slot.object ? &slot : nullptr;
  }

  // A registry on cache lines of its own: it is a small block among others that other threads
  // write, and its lock, taken several times for every message, must not wait for theirs.
  alignas(64) mutable SpinLock _mutex;
  const int _kind;
  std::vector<Slot> _slots;
  std::vector<size_t> _free;
};

}  // namespace tamrik::yasio
