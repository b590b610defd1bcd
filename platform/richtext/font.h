#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/richtext/glyph_atlas.h"

struct _TTF_Font;

namespace tamrik::richtext {

/// A character, rasterised at one size.
struct Glyph {
  AtlasRegion region;  ///< with no texture for a character that leaves no ink
  Vector2 offset{};    ///< in pixels, from the pen on the baseline to the region's bottom left
};

/// A typeface whose glyphs are rasterised when they are first drawn, at the size they are seen at.
/// Its measures are in ems, so that text breaks at the same places at any scale.
class Font {
 public:
  /// Larger text is stretched from glyphs of this many pixels to the em.
  static constexpr int maxPixelSize = 160;

  explicit Font(const std::string& path);

  /// A character that the font lacks is one em wide, like the square sprite that may stand for it.
  float Advance(char32_t character);

  /// Holds until the next call.
  const Glyph& GlyphOf(char32_t character, int pixelSize);

 private:
  _TTF_Font* Face(int pixelSize);
  Glyph Rasterize(char32_t character, int pixelSize);

  std::shared_ptr<_TTF_Font> _face;
  int _faceSize;
  std::unordered_map<char32_t, float> _advances;
  std::unordered_map<uint64_t, Glyph> _glyphs;
  GlyphAtlas _atlas;
};

}  // namespace tamrik::richtext
