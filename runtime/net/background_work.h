#pragma once

#include <atomic>
#include <memory>

namespace tamrik {

/// Something with a thread of its own, such as a download or a connection. It runs on even if the
/// scripts drop it, but never beyond the engine's unload.
class BackgroundWork : public std::enable_shared_from_this<BackgroundWork> {
 public:
  virtual ~BackgroundWork() = default;

  /// Ends the work without raising anything, and joins its thread. Main thread.
  void Abandon();

  /// Whether there is nothing left to keep this alive for.
  bool IsRetired() const { return _retired; }

 protected:
  /// Keeps this alive until it retires or is abandoned. Main thread.
  void Enlist();
  /// Has this abandoned in the next frame. Any thread.
  void Retire() { _retired = true; }

  /// Does the work of `Abandon`; there may be nothing left to do.
  virtual void Stop() = 0;

 private:
  std::atomic<bool> _retired = false;
};

}  // namespace tamrik
