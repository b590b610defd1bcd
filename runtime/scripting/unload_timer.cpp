#include "runtime/scripting/unload_timer.h"

#include <atomic>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "runtime/core/timers/timer.h"

namespace tamrik {
namespace {

constexpr int UNLOAD_MAX_COUNT = 10;
constexpr double intervalMilliseconds = 2000;

std::atomic<int> unloadMaxCount = 0;
Timer unloadTimer;
bool disposed = false;

void UpdateUnloadTimer() {
  const int count = ++unloadMaxCount;
  PrintLine(fmt::format("UnloadTimer >> unload count : {}", count));
  if (count >= UNLOAD_MAX_COUNT) StopUnloadTimer();
}

// On the timer's thread, where only the allocator may be touched. The unload has freed the assets.
void Fire() {
  PrintLine("UnloadTimer >> CallBack.");
  engine::TrimMemory();
  UpdateUnloadTimer();
}

}  // namespace

void StartUnloadTimer() {
  PrintLine("UnloadTimer >> Start.");
  StopUnloadTimer();
  if (!disposed) unloadTimer.SetTimer(&Fire, intervalMilliseconds);
}

void StopUnloadTimer() {
  PrintLine("UnloadTimer >> Stop.");
  unloadTimer.Stop();
  unloadMaxCount = 0;
}

void DisposeUnloadTimer() {
  StopUnloadTimer();
  unloadTimer.Dispose();
  disposed = true;
}

}  // namespace tamrik
