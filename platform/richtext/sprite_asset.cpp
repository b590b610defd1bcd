/*
 * Looks sprites up by name with a plain search in list order, first among the asset's own and then
 * in its fallbacks.
 */
#include "platform/richtext/sprite_asset.h"

#include <algorithm>

namespace tamrik::richtext {

int SpriteAsset::GetSpriteIndexFromName(const std::string& name) const {
  // Of two live sprites with the same name the earlier wins; a dead one hides nothing.
  const auto found = std::ranges::find_if(
      sprites, [&](const auto& sprite) { return IsAlive(sprite) && sprite->Name() == name; });
  return found == sprites.end() ? -1 : found - sprites.begin();
}

std::shared_ptr<render::Sprite> SpriteAsset::FindSprite(const std::string& name) const {
  if (const int index = GetSpriteIndexFromName(name); index >= 0) return sprites[index];
  for (const auto& fallback : fallbackSpriteAssets) {
    // Asks for the index instead of calling FindSprite, so fallbacks that refer to each other
    // cause no endless recursion.
    const int index = IsAlive(fallback) ? fallback->GetSpriteIndexFromName(name) : -1;
    if (index >= 0) return fallback->sprites[index];
  }
  return nullptr;
}

void SpriteAsset::AddSprite(std::string name, std::shared_ptr<render::Texture> texture, Rect rect) {
  sprites.push_back(std::make_shared<render::Sprite>(std::move(texture), rect));
  sprites.back()->SetName(std::move(name));
}

}  // namespace tamrik::richtext
