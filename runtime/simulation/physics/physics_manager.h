#pragma once

#include "runtime/simulation/physics/world_manager.h"
#include "runtime/simulation/shared/lockstep_config.h"

namespace tamrik {

/// Holds the current world manager, which both launchers use and which outlasts a game.
class PhysicsManager {
 public:
  /// Never destructed: a world must not turn to its colliders while the process is ending.
  static inline std::shared_ptr<WorldManager>& instance = *new std::shared_ptr<WorldManager>();

  /// Makes the manager that the configuration asks for, if any, the current one. The caller sets
  /// its `lockedTimeStep` and calls `Init`.
  static std::shared_ptr<WorldManager> New(const LockstepConfig& config);

  /// Disposes of the current manager. The next world numbers its bodies from 0 again.
  static void Destory();

  /// Make a world that is ready to step the current one.
  static void InitTest3D();
  static void InitTest2D();

  /// Fails if there is none.
  static std::shared_ptr<WorldManager> Current();
};

}  // namespace tamrik
