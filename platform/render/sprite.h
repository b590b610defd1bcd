#pragma once

#include <memory>
#include <optional>

#include "platform/render/texture.h"

namespace tamrik::render {

/// A rectangle of a texture.
class Sprite : public Object {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<Texture> texture, std::optional<Rect> rect = {})
      : texture(std::move(texture)), rect(rect.value_or(Rect())) {}

  /// `rect`, or the whole texture when that has no area.
  Rect Area() const { return rect.IsEmpty() && texture ? texture->Bounds() : rect; }

  std::shared_ptr<Texture> texture;
  Rect rect;  ///< in the texture's pixels
  /// The left, bottom, right and top margins, in pixels, that an interface image does not stretch.
  Vector4 border{};
  Vector2 pivot{0.5f, 0.5f};  ///< in the world, the point of the rectangle that sits on the object
  float pixelsPerUnit = 100;  ///< in the world
};

}  // namespace tamrik::render
