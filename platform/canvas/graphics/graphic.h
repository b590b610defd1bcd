#pragma once

#include "platform/canvas/element.h"
#include "platform/render/material.h"

namespace tamrik::canvas {

class Painter;

/// An element that is seen and touched. Those of a canvas are drawn in the order of its hierarchy.
class Graphic : public Element {
 public:
  /// It must not change the scene or call scripts.
  virtual void Paint(Painter& painter) = 0;

  Color color;
  Color tint;  ///< set by the control that it belongs to
  /// If set, it gives the blending and a further tint.
  std::shared_ptr<render::Material> material;
  bool raycastTarget = true;  ///< touches on its rectangle stop here

 protected:
  Color DrawnColor() const { return color * tint * (material ? material->color : Color()); }
  render::Brush BrushOf(const render::Texture* texture) const {
    return {texture, material ? material->ToBrush().blend : render::Blend::Normal};
  }
};

}  // namespace tamrik::canvas
