#pragma once

#include <memory>
#include <string>

namespace tamrik::richtext {

class Font;
class SpriteAsset;

/// What all texts share: the font with its glyph pages, and the sprite assets that tags can name.
class MaterialReferenceManager {
 public:
  /// The font that the build was configured with.
  static Font& SharedFont();

  /// Lets any text name this asset in a tag. The first asset of a name keeps it.
  static void AddSpriteAsset(std::shared_ptr<SpriteAsset> asset);
  static std::shared_ptr<SpriteAsset> FindSpriteAsset(const std::string& name);

  /// Frees the glyphs, ends the font engine and forgets the sprite assets. Texts that are drawn
  /// later start the font again. Unloading the engine does the same.
  static void Cleanup();
};

}  // namespace tamrik::richtext
