#pragma once

#include <memory>
#include <tuple>

#include "platform/physics3d/world.h"

namespace tamrik {

/// A deterministic world that scripts step by themselves, and the count of its steps.
class GameSimulation {
 public:
  /// The world for networked play, which also drives `SimRandom` and the views, and a second one
  /// for whatever peers need not agree on. Both outlive a game.
  static inline std::shared_ptr<GameSimulation> OnlineSimulation, OfflineSimulation;

  /// Replaces both worlds.
  static void NewSimulation();

  /// Fails if there is none.
  static GameSimulation& Online();

  /// The keyboard's direction, as `GetCameraDirInput` turns it.
  static std::tuple<int64_t, int64_t> GetInput();

  /// The raw x and z of a planar input, seen from the main camera; zeros without one. This goes
  /// through floats: send the result to the peers rather than have each work it out.
  static std::tuple<int64_t, int64_t> GetCameraDirInput(float inputX, float inputY);

  GameSimulation();

  int32_t CurrentTick = 0;

  physics3d::World& PhysicsWorld() const { return *_world; }
  fixed::Fixed UpdateStepTime() const { return _stepTime; }
  float UpdateStepTimeFloat() const { return _stepTime.ToFloat(); }
  fixed::Fixed CurrentTime() const { return CurrentTick * _stepTime; }

  /// The world's other time-step settings return to their defaults.
  void SetUpdateTime(fixed::Fixed time);

  /// Takes one step.
  void Update();

 private:
  std::shared_ptr<physics3d::World> _world = std::make_shared<physics3d::World>();
  fixed::Fixed _stepTime;
};

}  // namespace tamrik
