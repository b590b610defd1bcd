#pragma once

#include <cstdint>
#include <functional>

namespace tamrik {

/// Steps the 3D medley and the 2D fairground `steps` times, each step taken twice: once, then
/// undone by restoring the clone taken before it, then again. Every `reloadEvery` steps each world
/// is saved as text and the run goes on in a fresh world that loads it. After every `reportEvery`
/// steps `report` is given the step and the hash of each world.
void LongRun(int steps, int reloadEvery, int reportEvery,
             const std::function<void(int step, uint64_t medley, uint64_t fairground)>& report);

}  // namespace tamrik
