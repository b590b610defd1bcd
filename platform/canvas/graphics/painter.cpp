/*
 * Takes rectangles and triangles from a graphic's coordinates to the screen's and hands them to
 * the device. An upright transform keeps a rectangle a rectangle, so it is drawn directly;
 * otherwise it goes through DrawTriangle as triangles.
 */
#include "platform/canvas/graphics/painter.h"

#include <cmath>

#include <glm/common.hpp>

namespace tamrik::canvas {
namespace {

Vector2 Apply(const Matrix4& transform, Vector2 point) { return transform * Vector4(point, 0, 1); }

bool IsUpright(const Matrix4& transform) {
  constexpr float slack = 1e-5f;
  return transform[0].x > 0 && transform[1].y > 0 && std::abs(transform[0].y) < slack &&
         std::abs(transform[1].x) < slack;
}

}  // namespace

Rect BoundsOf(Rect area, const Matrix4& transform) {
  const Vector2 across = Vector2(transform[0]) * area.width;
  const Vector2 up = Vector2(transform[1]) * area.height;
  // A side that points left or down after the transform moves the minimum with it, so turned and
  // mirrored areas work too.
  const Vector2 min = Apply(transform, area.Min()) + glm::min(across, 0.0f) + glm::min(up, 0.0f);
  const Vector2 size = glm::abs(across) + glm::abs(up);
  return {min.x, min.y, size.x, size.y};
}

Painter::Painter(render::Device& device, const Matrix4& toScreen, Rect clip)
    : _device(device), _toScreen(toScreen), _clip(clip), _isUpright(IsUpright(toScreen)) {}

// A turned area is judged by its upright bounds, so the answer may be yes though its visible part
// is empty.
bool Painter::Sees(Rect area) const {
  return !area.IsEmpty() && !Intersection(BoundsOf(area, _toScreen), _clip).IsEmpty();
}

Vector2 Painter::Snapped(Vector2 point) const {
  if (!_isUpright) return point;
  const Vector2 onScreen = Apply(_toScreen, point);
  // The shift is found in pixels and divided by the scale. At a scale of 2 with no offset, 3.2
  // lies at 6.4, rounds to 6 and becomes 3.
  return point + (glm::floor(onScreen + 0.5f) - onScreen) / Vector2(_toScreen[0].x, _toScreen[1].y);
}

void Painter::DrawRect(const render::Brush& brush, Rect source, Rect place, Color color) {
  if (color.a <= 0 || !Sees(place)) return;
  if (_isUpright) return _device.DrawRect(brush, source, BoundsOf(place, _toScreen), color);
  for (const auto& half : render::TrianglesOf(brush.texture, source, place, color)) {
    DrawTriangle(brush, half);
  }
}

void Painter::DrawTriangle(const render::Brush& brush, render::Triangle triangle) {
  for (render::Vertex& corner : triangle) {
    corner.position = Vector3(Apply(_toScreen, corner.position), 0);
  }
  _device.DrawTriangle(brush, triangle);
}

}  // namespace tamrik::canvas
