#pragma once

#include <array>
#include <optional>

#include "platform/physics2d/geometry/bounds.h"
#include "platform/physics2d/geometry/transform.h"

namespace tamrik::physics2d {

/// What collides: everything within `radius` of a point, a segment or a convex polygon. Each shape
/// is made of these.
struct Convex {
  static constexpr int maxVertices = 8;

  int count = 0;
  Fixed radius;

  /// Anticlockwise. Face `i` runs from vertex `i` to the next and looks along normal `i`; a segment
  /// has one face to each side, a point has none.
  std::array<Vector2, maxVertices> vertices{};
  std::array<Vector2, maxVertices> normals{};

  /// For each end of a segment, the direction in which a neighbouring segment leaves it.
  std::array<std::optional<Vector2>, 2> neighbours{};

  /// From the middle to the nearest point of the surface.
  Fixed innerRadius;

  bool IsPoint() const { return count == 1; }
  bool IsSegment() const { return count == 2; }
  int Next(int vertex) const { return vertex + 1 < count ? vertex + 1 : 0; }

  Vector2 Middle() const {
    Vector2 sum;
    for (int i = 0; i < count; ++i) sum += vertices[i];
    return {sum.x / count, sum.y / count};
  }

  Bounds BoundsAt(const Transform& transform) const {
    const Vector2 first = transform * vertices[0];
    Bounds bounds{first, first};
    for (int i = 1; i < count; ++i) {
      const Vector2 vertex = transform * vertices[i];
      bounds = bounds.Joined({vertex, vertex});
    }
    return bounds.Grown(radius);
  }
};

}  // namespace tamrik::physics2d
