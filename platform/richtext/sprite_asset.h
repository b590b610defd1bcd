#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

namespace tamrik::richtext {

/// Named sprites that a text can show in its lines.
class SpriteAsset : public Object {
 public:
  /// The index of this asset's own sprite of that name, or -1.
  int GetSpriteIndexFromName(const std::string& name) const;

  /// Looks here, then in each fallback in order; the fallbacks' own fallbacks are not searched.
  std::shared_ptr<render::Sprite> FindSprite(const std::string& name) const;

  /// Adds the sprite that is `rect` of `texture`.
  void AddSprite(std::string name, std::shared_ptr<render::Texture> texture, Rect rect);

  std::vector<std::shared_ptr<render::Sprite>> sprites;
  std::vector<std::shared_ptr<SpriteAsset>> fallbackSpriteAssets;

 private:
  void TearDown() override { fallbackSpriteAssets.clear(); }
};

}  // namespace tamrik::richtext
