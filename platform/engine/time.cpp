#include "platform/engine/time.h"

#include <algorithm>
#include <chrono>

#include "platform/base/error.h"

namespace tamrik::engine {
namespace {

// After a longer frame, the fixed steps that were missed are given up rather than caught up with.
constexpr double longestCatchUp = 10;
// Frames that add up to a step must not miss it by a rounding error.
constexpr double slack = 1e-7;

struct Clocks {
  double now = 0;
  double delta = 0;
  double unscaledNow = 0;
  double unscaledDelta = 0;
  double unstepped = 0;  ///< Game time that no fixed step has covered yet.
  float scale = 1;
  int frameCount = 0;
  bool inFixedStep = false;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
} clocks;

}  // namespace

double Time::Now() { return clocks.inFixedStep ? clocks.now - clocks.unstepped : clocks.now; }
float Time::Delta() { return static_cast<float>(clocks.inFixedStep ? fixedStep : clocks.delta); }
double Time::UnscaledNow() { return clocks.unscaledNow; }
float Time::UnscaledDelta() { return static_cast<float>(clocks.unscaledDelta); }
int Time::FrameCount() { return clocks.frameCount; }
float Time::Scale() { return clocks.scale; }

double Time::RealTime() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - clocks.start).count();
}

void Time::SetScale(float scale) {
  if (!(scale >= 0 && scale <= 100))
    throw Error("the time scale must be from 0 to 100, not {}", scale);
  clocks.scale = scale;
}

void Time::Reset() { clocks = {}; }

void Time::BeginFrame(double seconds) {
  ++clocks.frameCount;
  clocks.unscaledDelta = seconds;
  clocks.unscaledNow += seconds;
  clocks.delta = seconds * clocks.scale;
  clocks.now += clocks.delta;
  clocks.unstepped = std::min(clocks.unstepped + clocks.delta, longestCatchUp);
}

bool Time::BeginFixedStep() {
  clocks.inFixedStep = clocks.unstepped + slack >= fixedStep;
  if (clocks.inFixedStep) clocks.unstepped -= fixedStep;
  return clocks.inFixedStep;
}

}  // namespace tamrik::engine
