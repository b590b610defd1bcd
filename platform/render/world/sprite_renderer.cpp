#include "platform/render/world/sprite_renderer.h"

#include "platform/engine/scene/transform.h"
#include "platform/render/world/world_pass.h"

namespace tamrik::render {

void SpriteRenderer::Submit(WorldPass& pass) {
  if (!IsAlive(sprite)) return;
  const Brush brush{sprite->texture.get(), MaterialBrush().blend};
  const Vector2 size = sprite->Area().Size() / sprite->pixelsPerUnit;
  const Rect place{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
  pass.BeginFlat(GetTransform().LocalToWorld());
  for (const auto& half :
       TrianglesOf(brush.texture, sprite->Area(), place, color * MaterialColor())) {
    pass.AddTriangle(brush, half);
  }
}

}  // namespace tamrik::render
