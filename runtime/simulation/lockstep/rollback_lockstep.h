#pragma once

#include <vector>

#include "runtime/simulation/lockstep/abstract_lockstep.h"
#include "runtime/simulation/shared/state_tracker.h"

namespace tamrik {

/// Simulates ahead on guessed inputs. It saves the game before each tick, and when a guess turns
/// out wrong it goes back to that tick and simulates again from there.
class RollbackLockstep final : public AbstractLockstep {
 public:
  explicit RollbackLockstep(Setup setup);

  std::string SerializerWorld() override;
  void DeserializerWorld(std::string_view text) override;

 private:
  /// The game before a tick, and the step that was then taken.
  struct Frame {
    std::unique_ptr<WorldClone> world;
    StateTracker::Snapshot tracked;
    Step step;
  };

  void SimulateThrough(int tick) override;
  std::string SafeChecksum() override;
  void VisitSafeState(const Action& visit) override;
  void ReturnToSafeState() override;

  void UndoWrongGuesses();
  void ReturnToBefore(int tick);
  Frame& FrameAt(int tick) { return _frames[static_cast<size_t>(tick) % _frames.size()]; }
  Frame& SaveNextFrame();
  /// The newest frame that no late input can change.
  Frame& SafeFrame();

  /// A ring that holds every tick that is simulated and not yet safe.
  std::vector<Frame> _frames;
};

}  // namespace tamrik
