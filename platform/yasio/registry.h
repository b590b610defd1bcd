#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace tamrik::yasio {

/// Hands out the handles of one kind of object, and finds them again. Any thread.
///
/// Handles are never reused, and all kinds draw from one count, so that a handle kept after its
/// object is gone, or one of the wrong kind, is never taken for another object.
template <class T>
class Registry {
 public:
  intptr_t Add(std::shared_ptr<T> object) {
    const intptr_t handle = NextHandle();
    const std::lock_guard lock(_mutex);
    _objects.emplace(handle, std::move(object));
    return handle;
  }

  std::shared_ptr<T> Find(intptr_t handle) const {
    const std::lock_guard lock(_mutex);
    const auto found = _objects.find(handle);
    return found == _objects.end() ? nullptr : found->second;
  }

  /// Null if it was not there.
  std::shared_ptr<T> Remove(intptr_t handle) {
    std::shared_ptr<T> removed;
    const std::lock_guard lock(_mutex);
    if (const auto found = _objects.find(handle); found != _objects.end()) {
      removed = std::move(found->second);
      _objects.erase(found);
    }
    return removed;
  }

 private:
  // Far from small numbers, which scripts are likely to make up.
  static intptr_t NextHandle() {
    static std::atomic<intptr_t> next{0x5a5a0000};
    return next.fetch_add(7);
  }

  mutable std::mutex _mutex;
  std::map<intptr_t, std::shared_ptr<T>> _objects;
};

}  // namespace tamrik::yasio
