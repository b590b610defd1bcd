#pragma once

#include <vector>

#include "platform/base/object.h"
#include "platform/fixed/vector2.h"
#include "platform/fixed/vector3.h"

namespace tamrik {

/// The configuration asset of a lockstep game or a physics launcher.
class LockstepConfig : public Object {
 public:
  static constexpr int COLLISION_LAYERS = 32;
  static constexpr int COLLISION_TOGGLES = COLLISION_LAYERS * COLLISION_LAYERS;

  /// By the matrix of the world that this configuration builds. Either order of a pair may be set.
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  /// Ticks of input delay.
  int syncWindow = 10;
  /// Ticks that may be rolled back; 0 for the plain engine.
  int rollbackWindow = 0;
  /// Stalled updates before a panic.
  int panicWindow = 100;

  bool physics2DEnabled = true;
  /// The pair of layers a and b is entry `a * COLLISION_LAYERS + b`, counting from 0.
  std::vector<bool> physics2DIgnoreMatrix = std::vector<bool>(COLLISION_TOGGLES);
  fixed::Vector2 gravity2D{0, -10};
  bool speculativeContacts2D = false;

  /// Wins over `physics2DEnabled`.
  bool physics3DEnabled = true;
  std::vector<bool> physics3DIgnoreMatrix = std::vector<bool>(COLLISION_TOGGLES);
  fixed::Vector3 gravity3D{0, -10, 0};
  bool speculativeContacts3D = false;
  bool sleepEnable = false;

  bool showStats = false;
  /// Seconds; the float 0.02.
  fixed::Fixed lockedTimeStep = fixed::Fixed::FromRaw(85899344);
  /// Ticks from one partial snapshot to the next; 0 for none.
  int snapshotWindwow = 100;
};

/// The layers that ignore each other in the fixed-point worlds, by the configuration set last.
class LayerCollisionMatrix {
 public:
  static void Use(std::shared_ptr<const LockstepConfig> config);
  static bool Ignores(int layerA, int layerB);
};

}  // namespace tamrik
