#include "runtime/simulation/lockstep/game/stats_overlay.h"

#include <fmt/format.h>

namespace tamrik {

void StatsOverlay::LateUpdate() {
  const auto engine = lockstep.lock();
  if (!engine) return;
  const LockstepStats& stats = engine->Stats();
  _text = fmt::format("ping {} ms\nsimulated {}\nmissed {}\npanics {}\nrollbacks {}",
                      stats.ping->averageFormatted(), stats.simulatedFrames->count,
                      stats.missedFrames->count, stats.panic->count, stats.rollback->count);
}

}  // namespace tamrik
