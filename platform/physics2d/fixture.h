#pragma once

#include <memory>

#include "platform/physics2d/geometry/shape.h"

namespace tamrik::physics2d {

constexpr int layerCount = 32;

/// How a fixture meets others. This is the game's set-up, which snapshots do not carry.
struct Surface {
  bool operator==(const Surface&) const = default;

  Fixed friction = 0.2_fx;
  Fixed restitution{};
  /// A sensor reports overlaps and stops nothing.
  bool isSensor = false;
  /// Below `layerCount`.
  int layer = 0;
};

/// A shape on a body.
struct Fixture {
  int id = none;
  /// Indexes into the world's bodies and proxy ids.
  int body = none;
  int firstProxy = 0;
  /// Never changed, so clones of the world share it.
  std::shared_ptr<const Shape> shape;
  Surface surface;
};

}  // namespace tamrik::physics2d
