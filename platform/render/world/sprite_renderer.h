#pragma once

#include "platform/render/sprite.h"
#include "platform/render/world/renderer.h"

namespace tamrik::render {

/// Draws a sprite in its object's x-y plane.
class SpriteRenderer : public Renderer {
 public:
  void Submit(WorldPass& pass) override;

  std::shared_ptr<Sprite> sprite;
  Color color;
};

}  // namespace tamrik::render
