#pragma once

#include <chrono>

#include "platform/base/callback.h"
#include "platform/base/json_fwd.h"
#include "runtime/core/mono_singleton.h"

namespace tamrik {

/// Measures memory, processor use and frame rate, and reports each to one handler as JSON text.
class ProfilerCounter final : public MonoSingleton<ProfilerCounter> {
 public:
  enum class Kind { Memory, Cpu, FrameRate };
  using Handler = Callback<void(const std::string& json, Kind kind)>;

  /// Replaces the handler. The measurements go on without one.
  void RegisterCounterHandler(Handler handler) { counterHandler = std::move(handler); }

  /// Gives the bytes in the scripts' heap. The owner of the Lua state hands it down.
  static inline Callback<int64_t()> scriptHeapBytes;

 private:
  using CpuTime = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

  void OnInit() override;
  void Update() override;
  void OnDestroy() override { counterHandler = nullptr; }

  void CountMemory();
  void CountCpu();
  void CountFrames();
  void Report(const Json& values, Kind kind) const;
  static CpuTime ReadCpuTime();

  /// Frames towards the next memory report, and between two.
  int _index = 1;
  int _indexCount = 100;
  int64_t _largestScriptHeap = 0;

  int _framesIndex = 0;
  float _fps = 0;
  // Seconds of real time.
  float _curTime = 0;
  float _lastTime = 0;
  float _fpsDelay = 0.5f;

  CpuTime _preCpuTime{};
  CpuTime _curCpuTime{};
  Handler counterHandler;
};

}  // namespace tamrik
