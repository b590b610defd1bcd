#pragma once

#include <mutex>
#include <optional>
#include <utility>

namespace tamrik {

/// A value that any thread may read or replace.
template <class T>
class Synchronized {
 public:
  T Get() const {
    const std::lock_guard lock(_mutex);
    return _value;
  }

  /// The previous value is dropped outside the lock.
  void Set(T value) {
    Use([&](T& held) { std::swap(held, value); });
  }

  /// Runs `work` on the value, under the lock.
  template <class Work>
  auto Use(Work&& work) {
    const std::lock_guard lock(_mutex);
    return work(_value);
  }

 private:
  mutable std::mutex _mutex;
  T _value{};
};

/// Takes the oldest element out of a shared queue, if it has one.
template <class Queue>
std::optional<typename Queue::value_type> TakeFirst(Synchronized<Queue>& shared) {
  std::optional<typename Queue::value_type> first;
  shared.Use([&](Queue& queue) {
    if (queue.empty()) return;
    first = std::move(queue.front());
    queue.pop_front();
  });
  return first;
}

}  // namespace tamrik
