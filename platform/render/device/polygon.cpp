#include "platform/render/device/polygon.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/common.hpp>

namespace tamrik::render {
namespace {

Vertex Between(const Vertex& from, const Vertex& to, float share) {
  const auto mix = [&](float Color::*channel) {
    return std::lerp(from.color.*channel, to.color.*channel, share);
  };
  return {glm::mix(from.position, to.position, share),
          glm::mix(from.uv, to.uv, share),
          {mix(&Color::r), mix(&Color::g), mix(&Color::b), mix(&Color::a)}};
}

}  // namespace

void Polygon::Cut(int axis, float limit, float side) {
  const auto depthOf = [&](const Vertex& corner) { return (corner.position[axis] - limit) * side; };
  const auto isKept = [&](const Vertex& corner) { return depthOf(corner) >= 0; };
  if (std::all_of(_corners.begin(), _corners.begin() + _count, isKept)) return;

  Corners kept;
  size_t count = 0;
  const auto keep = [&](const Vertex& corner) {
    if (count < kept.size()) kept[count++] = corner;
  };
  for (size_t i = 0; i < _count; ++i) {
    const Vertex& from = _corners[i];
    const Vertex& to = _corners[(i + 1) % _count];
    if (isKept(from)) keep(from);
    if (isKept(from) == isKept(to)) continue;
    // Always from the kept end, so that two triangles cut their shared edge at the same point.
    const auto& [inner, outer] = isKept(from) ? std::tie(from, to) : std::tie(to, from);
    Vertex crossing = Between(inner, outer, depthOf(inner) / (depthOf(inner) - depthOf(outer)));
    crossing.position[axis] = limit;
    keep(crossing);
  }
  _corners = kept;
  _count = count;
}

}  // namespace tamrik::render
