#pragma once

#include <array>

#include "platform/render/vertex.h"

namespace tamrik::render {

/// What is left of a triangle as planes cut it.
class Polygon {
 public:
  explicit Polygon(const Triangle& triangle) : _corners{triangle[0], triangle[1], triangle[2]} {}

  /// Keeps the part where coordinate `axis` is at least, or at most, `limit`.
  void KeepAbove(int axis, float limit) { Cut(axis, limit, 1); }
  void KeepBelow(int axis, float limit) { Cut(axis, limit, -1); }

  template <class Visit>
  void ForEachTriangle(Visit visit) const {
    for (size_t i = 2; i < _count; ++i) visit(Triangle{_corners[0], _corners[i - 1], _corners[i]});
  }

 private:
  using Corners = std::array<Vertex, 8>;

  void Cut(int axis, float limit, float side);

  Corners _corners;
  size_t _count = 3;
};

}  // namespace tamrik::render
