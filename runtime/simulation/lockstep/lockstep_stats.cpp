/*
 * Averages the engine's counters and finds them by the keys that scripts use.
 */
#include "runtime/simulation/lockstep/lockstep_stats.h"

#include <fmt/core.h>

namespace tamrik {

float CountInfo::average() const {
  // The test comes first to avoid dividing by zero. A sum of 7 over a count of 2 gives 3.5,
  // formatted as 3.50.
  return count == 0 ? 0 : static_cast<float>(sum) / static_cast<float>(count);
}

std::string CountInfo::averageFormatted() const { return fmt::format("{:.2f}", average()); }

const std::shared_ptr<CountInfo>& LockstepStats::Find(std::string_view key) const {
  if (key == "ping") return ping;
  if (key == "simulated_frames") return simulatedFrames;
  if (key == "missed_frames") return missedFrames;
  if (key == "panic") return panic;
  if (key == "rollback") return rollback;
  return unknown;
}

}  // namespace tamrik
