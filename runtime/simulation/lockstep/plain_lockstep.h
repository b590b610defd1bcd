#pragma once

#include "runtime/simulation/lockstep/abstract_lockstep.h"

namespace tamrik {

/// Simulates a tick only once every input for it has come, and so never has to undo one.
class PlainLockstep final : public AbstractLockstep {
 public:
  explicit PlainLockstep(Setup setup) : AbstractLockstep(std::move(setup)) {}

 private:
  void SimulateThrough(int tick) override {
    while (_simulatedTick < tick) Execute(StepAt(_simulatedTick + 1));
  }

  std::string SafeChecksum() override { return _world->GetEncodedChecksum(); }
};

}  // namespace tamrik
