#pragma once

#include "platform/physics3d/solver/island_solver.h"

namespace tamrik::physics3d {

/// Advances the contents of a world. It keeps only working memory, and calls nothing of the game's.
class Stepper {
 public:
  Stepper(WorldContents& contents, const WorldSettings& settings)
      : _contents(contents),
        _settings(settings),
        _detector(contents.bodies, settings),
        _solver(contents, settings) {}

  void Step(const Timing& timing);

  /// The arbiters that the last step dropped.
  const std::vector<Arbiter>& Ended() const { return _detector.Ended(); }

 private:
  std::vector<Pair> CarriedPairs() const;
  void FindIslands();
  bool ShouldBeAwake(const Island& island) const;
  void SleepIfAtRest(const Island& island, Fixed seconds);
  void MoveUndrivenBodies(Fixed seconds);
  void CarryChildren();

  WorldContents& _contents;
  const WorldSettings& _settings;
  CollisionDetector _detector;
  IslandFinder _islands;
  IslandSolver _solver;
};

/// Wakes the dynamic bodies of an arbiter that is going away: one may have rested on the other.
void WakeBodiesOf(const Arbiter& arbiter, const WorldContents& contents);

}  // namespace tamrik::physics3d
