#pragma once

#include <array>
#include <cstdint>

#include "platform/physics2d/fixture.h"

namespace tamrik::physics2d {

/// The same on every peer, and no part of a clone.
struct WorldSettings {
  Vector2 gravity{0, -10};
  int velocityIterations = 8;
  int positionIterations = 3;
  bool isSleepingAllowed = true;

  /// Every body is swept like a bullet.
  bool sweepsAllPairs = false;

  /// Bit `b` of entry `a` is set where layers `a` and `b` pass through each other. Set both ways.
  std::array<uint32_t, layerCount> ignoredLayers{};
};

}  // namespace tamrik::physics2d
