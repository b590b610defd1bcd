/*
 * Keeps one font and a table of sprite assets by name in a single engine system that the static
 * methods share. Texts shape and paint with the font and register their assets here, and sprite
 * tags look them up.
 */
#include "platform/richtext/material_reference_manager.h"

#include <map>
#include <optional>

#include "platform/engine/system.h"
#include "platform/richtext/font.h"
#include "platform/richtext/sprite_asset.h"

namespace tamrik::richtext {
namespace {

struct References final : engine::System {
  std::optional<Font> font;
  std::map<std::string, std::shared_ptr<SpriteAsset>> spriteAssets;
};

}  // namespace

Font& MaterialReferenceManager::SharedFont() {
  std::optional<Font>& font = engine::GetSystem<References>().font;
  return font ? *font : font.emplace(TAMRIK_FONT);
}

void MaterialReferenceManager::AddSpriteAsset(std::shared_ptr<SpriteAsset> asset) {
  if (!IsAlive(asset)) return;
  // A new name starts with an empty entry, and a name whose asset is no longer alive counts as
  // free too.
  auto& known = engine::GetSystem<References>().spriteAssets[asset->Name()];
  if (!IsAlive(known)) known = std::move(asset);
}

std::shared_ptr<SpriteAsset> MaterialReferenceManager::FindSpriteAsset(const std::string& name) {
  const auto& assets = engine::GetSystem<References>().spriteAssets;
  const auto found = assets.find(name);
  return found != assets.end() && IsAlive(found->second) ? found->second : nullptr;
}

void MaterialReferenceManager::Cleanup() {
  if (auto* references = engine::FindSystem<References>()) {
    // Ends the life of any reference that SharedFont gave out earlier.
    references->font.reset();
    references->spriteAssets.clear();
  }
}

}  // namespace tamrik::richtext
