/*
 * Times fixed-point operations with a stopwatch made of two variables: the time gathered by
 * finished runs and the start of the present run, if any. The benchmarks restart this same
 * stopwatch, so they discard whatever a script was timing.
 */
#include "runtime/simulation/physics/ts_test.h"

#include <chrono>
#include <optional>

#include "platform/fixed/trigonometry.h"

namespace tamrik {

using fixed::Fixed;

namespace {

using Clock = std::chrono::steady_clock;

Clock::duration gathered{};
std::optional<Clock::time_point> runningSince;

Clock::duration Elapsed() {
  // With 30 ms gathered and a run begun 12 ms ago, this gives 42 ms.
  return gathered + (runningSince ? Clock::now() - *runningSince : Clock::duration());
}

template <class Operation>
int64_t Measure(int n, Fixed a, Operation operation) {
  if (n < 1) return 0;
  // Volatile, or the compiler would do the operation once.
  const volatile int64_t operand = a.Raw();
  [[maybe_unused]] volatile int64_t result = 0;
  TSTest::Restart();
  for (int i = 0; i < n; ++i) result = operation(Fixed::FromRaw(operand)).Raw();
  TSTest::Stop();
  return TSTest::elapsedTime();
}

}  // namespace

void TSTest::Start() {
  // A second start is ignored, so the time of the present run is not lost.
  if (!runningSince) runningSince = Clock::now();
}

void TSTest::Stop() {
  // `Elapsed` reads `runningSince`, so the sum must be taken before that is cleared.
  gathered = Elapsed();
  runningSince.reset();
}

void TSTest::Reset() {
  gathered = {};
  runningSince.reset();
}

void TSTest::Restart() {
  Reset();
  Start();
}

int64_t TSTest::elapsedTime() {
  // The cast cuts off the fraction: 1.9 ms reads as 1.
  return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
}

int64_t TSTest::Add(int n, Fixed a, Fixed b) {
  return Measure(n, a, [b](Fixed x) { return x + b; });
}
int64_t TSTest::Sub(int n, Fixed a, Fixed b) {
  return Measure(n, a, [b](Fixed x) { return x - b; });
}
int64_t TSTest::Mult(int n, Fixed a, Fixed b) {
  return Measure(n, a, [b](Fixed x) { return x * b; });
}
int64_t TSTest::Div(int n, Fixed a, Fixed b) {
  return Measure(n, a, [b](Fixed x) { return x / b; });
}
int64_t TSTest::Sin(int n, Fixed a) { return Measure(n, a, fixed::Sin); }
int64_t TSTest::Cos(int n, Fixed a) { return Measure(n, a, fixed::Cos); }

}  // namespace tamrik
