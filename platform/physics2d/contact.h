#pragma once

#include "platform/physics2d/collision/broad_phase.h"
#include "platform/physics2d/collision/manifold.h"

namespace tamrik::physics2d {

/// Two shape children whose proxies overlap. They need not touch.
struct Contact {
  struct Side {
    /// Indexes into the world's bodies and fixtures, and into the shape's children.
    int body = none;
    int fixture = none;
    int child = 0;
  };

  /// The order of the sides: segments before polygons before points.
  static int Rank(const Convex& convex) {
    return convex.IsSegment() ? 0 : convex.IsPoint() ? 2 : 1;
  }

  /// Whether the solver has work with it. A sensor's contact has no manifold.
  bool Pushes() const { return isEnabled && manifold.pointCount > 0; }

  ProxyPair key;
  Side a, b;
  bool isEnabled = true;
  bool isTouching = false;
  /// It is new, or something about its sides has changed: it is looked at afresh, asleep or not.
  bool needsReview = true;
  Fixed friction;
  Fixed restitution;
  /// Of B's surface along A's, as on a conveyor belt.
  Fixed tangentSpeed;
  Manifold manifold;

  /// Only used within a step.
  struct Impact {
    bool isKnown = false;
    int count = 0;
    std::optional<Fixed> time;
  } impact;
};

}  // namespace tamrik::physics2d
