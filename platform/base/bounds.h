/*
 * Stores a box as centre and full size and derives its corners on demand: size 2 around 0 spans -1
 * to 1.
 */
#pragma once

#include <glm/vector_relational.hpp>

#include "platform/base/math.h"

namespace tamrik {

/// A box along the world's axes.
struct Bounds {
  Vector3 center{};
  Vector3 size{};

  bool operator==(const Bounds&) const = default;
  Vector3 Extents() const { return size * 0.5f; }
  Vector3 Min() const { return center - Extents(); }
  Vector3 Max() const { return center + Extents(); }

  /// Touching counts.
  bool Intersects(const Bounds& other) const {
    // The boxes meet only if their spans meet on all three axes.
    return glm::all(glm::lessThanEqual(Min(), other.Max())) &&
           glm::all(glm::lessThanEqual(other.Min(), Max()));
  }
};

}  // namespace tamrik
