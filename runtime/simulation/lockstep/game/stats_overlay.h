#pragma once

#include "platform/engine/scene/component.h"
#include "runtime/simulation/lockstep/abstract_lockstep.h"

namespace tamrik {

/// Sums up a lockstep game's counters once a frame, for a game to show.
class StatsOverlay final : public engine::Component {
 public:
  /// One line a counter: "ping 40.00 ms", "simulated 1200", "missed 3", "panics 0", "rollbacks 17".
  const std::string& Text() const { return _text; }

  std::weak_ptr<AbstractLockstep> lockstep;

 private:
  void LateUpdate() override;

  std::string _text;
};

}  // namespace tamrik
