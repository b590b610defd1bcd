#pragma once

#include "platform/render/device/device.h"

namespace tamrik::canvas {

/// Draws one graphic, taking its own coordinates to the screen's.
class Painter {
 public:
  Painter(render::Device& device, const Matrix4& toScreen, Rect clip);

  /// How many of the screen's pixels one unit of height covers.
  float PixelsPerUnit() const { return glm::length(Vector2(_toScreen[1])); }

  /// Whether any of `area` may be seen.
  bool Sees(Rect area) const;

  /// The nearest point that lies on a corner of the screen's pixels, unless the graphic is turned.
  Vector2 Snapped(Vector2 point) const;

  void Fill(Rect place, Color color) { DrawRect({}, {}, place, color); }
  /// `source` is in the texture's pixels.
  void DrawRect(const render::Brush& brush, Rect source, Rect place, Color color);
  void DrawTriangle(const render::Brush& brush, render::Triangle triangle);

 private:
  render::Device& _device;
  Matrix4 _toScreen;
  Rect _clip;
  bool _isUpright;
};

/// The smallest upright rectangle around `area` once it is transformed.
Rect BoundsOf(Rect area, const Matrix4& transform);

}  // namespace tamrik::canvas
