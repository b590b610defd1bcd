#pragma once

#include <atomic>
#include <thread>

namespace tamrik::yasio {

/// A lock for the few instructions of a table look-up, taken many times for each message: cheaper
/// than a mutex while nobody else holds it, which is nearly always. Any thread.
class SpinLock {
 public:
  void lock() {
    while (_held.exchange(true, std::memory_order_acquire)) {
      while (_held.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { _held.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> _held{false};
};

}  // namespace tamrik::yasio
