#include "runtime/scripting/unload_timer.h"

#include <mutex>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "runtime/core/timers/timer.h"

namespace tamrik {
namespace {

constexpr int UNLOAD_MAX_COUNT = 10;
constexpr double intervalMilliseconds = 2000;

// The count is written by the timer's thread and reset on the main thread. A firing that was under
// way while its cycle was stopped belongs to no cycle: it must neither count in the next one nor
// stop it.
std::mutex cycleMutex;
int unloadMaxCount = 0;
unsigned cycle = 0;  ///< Changes whenever the timer is stopped.
Timer unloadTimer;
bool disposed = false;

void StopLocked() {
  PrintLine("UnloadTimer >> Stop.");
  unloadTimer.Stop();
  unloadMaxCount = 0;
  ++cycle;
}

void UpdateUnloadTimer(unsigned firedCycle) {
  std::scoped_lock lock(cycleMutex);
  if (firedCycle != cycle) return;
  PrintLine(fmt::format("UnloadTimer >> unload count : {}", ++unloadMaxCount));
  if (unloadMaxCount >= UNLOAD_MAX_COUNT) StopLocked();
}

// On the timer's thread, where only the allocator may be touched. The unload has freed the assets.
void Fire(unsigned firedCycle) {
  PrintLine("UnloadTimer >> CallBack.");
  engine::TrimMemory();
  UpdateUnloadTimer(firedCycle);
}

}  // namespace

void StartUnloadTimer() {
  PrintLine("UnloadTimer >> Start.");
  std::scoped_lock lock(cycleMutex);
  StopLocked();
  if (!disposed)
    unloadTimer.SetTimer([firedCycle = cycle] { Fire(firedCycle); }, intervalMilliseconds);
}

void StopUnloadTimer() {
  std::scoped_lock lock(cycleMutex);
  StopLocked();
}

void DisposeUnloadTimer() {
  {
    std::scoped_lock lock(cycleMutex);
    StopLocked();
    disposed = true;
  }
  unloadTimer.Dispose();  // Waits for a firing under way, which needs the lock.
}

}  // namespace tamrik
