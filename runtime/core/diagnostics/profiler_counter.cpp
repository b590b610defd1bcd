/*
 * Takes three measurements on each update and hands them to one handler as JSON objects. Each has
 * its own pace: memory goes by the number of updates, processor use by the processor time spent,
 * and frame rate by the real time elapsed. `OnInit` takes the starting values, so the first
 * reports leave out what ran before the service existed.
 */
#include "runtime/core/diagnostics/profiler_counter.h"

#include <algorithm>
#include <ctime>
#include <thread>

#include <malloc.h>

#include "platform/base/json.h"
#include "platform/engine/time.h"

namespace tamrik {

void ProfilerCounter::OnInit() {
  MonoSingleton::OnInit();
  _preCpuTime = _curCpuTime = ReadCpuTime();
  _lastTime = _curTime = static_cast<float>(engine::Time::RealTime());
}

void ProfilerCounter::Update() {
  CountMemory();
  CountCpu();
  CountFrames();
}

void ProfilerCounter::CountMemory() {
  // `_index` starts at 1, so the first report comes on the 99th update and later ones after every
  // 100.
  if (++_index != _indexCount) return;
  _index = 0;
  // Lua reserves nothing ahead, so its heap's size is the most it has been seen to use.
  const int64_t scriptHeap = scriptHeapBytes();
  _largestScriptHeap = std::max(_largestScriptHeap, scriptHeap);
  // Blocks that malloc maps directly are counted in `hblkhd` alone, so it is added to both totals.
  const struct mallinfo2 heap = mallinfo2();
  Report({{"MonoHeapSize", _largestScriptHeap},
          {"MonoUsedSize", scriptHeap},
          {"TotalAllocated", heap.uordblks + heap.hblkhd},
          {"TotalReserved", heap.arena + heap.hblkhd},
          {"TotalUnusedReserved", heap.fordblks}},
         Kind::Memory);
}

void ProfilerCounter::CountCpu() {
  _curCpuTime = ReadCpuTime();
  const std::chrono::duration<double, std::milli> used = _curCpuTime - _preCpuTime;
  if (used.count() < 1000.0) return;
  _preCpuTime = _curCpuTime;
  // `hardware_concurrency` may return 0 when the number is unknown; the division needs at least 1.
  const unsigned processors = std::max(std::thread::hardware_concurrency(), 1u);
  Report({{"CpuFrameTime", used.count() / 1000.0 / processors * 100.0}}, Kind::Cpu);
}

void ProfilerCounter::CountFrames() {
  ++_framesIndex;
  _curTime = static_cast<float>(engine::Time::RealTime());
  // Past this line the divisor is above half a second: 31 frames in 0.5167 s give about 60.
  if (_curTime - _lastTime <= _fpsDelay) return;
  _fps = static_cast<float>(_framesIndex) / (_curTime - _lastTime);
  _framesIndex = 0;
  _lastTime = _curTime;
  Report({{"Fps", _fps}}, Kind::FrameRate);
}

void ProfilerCounter::Report(const Json& values, Kind kind) const {
  counterHandler(WriteJson(values), kind);
}

ProfilerCounter::CpuTime ProfilerCounter::ReadCpuTime() {
  using namespace std::chrono;
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  // A `CpuTime` tick is 100 ns, so the cast drops the remaining nanoseconds.
  return duration_cast<CpuTime>(seconds(time.tv_sec) + nanoseconds(time.tv_nsec));
}

}  // namespace tamrik
