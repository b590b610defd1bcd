#pragma once

#include "platform/canvas/graphics/graphic.h"
#include "platform/render/sprite.h"

namespace tamrik::canvas {

/// Fills its rectangle with a sprite, or with plain colour if it has none. The sprite's border
/// keeps its size, a unit for each pixel.
class Image final : public Graphic {
 public:
  void Paint(Painter& painter) override;

  std::shared_ptr<render::Sprite> sprite;
  /// The sprite keeps its proportions, as large as fits, in the middle of the rectangle.
  bool preserveAspect = false;
};

}  // namespace tamrik::canvas
