#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"

namespace tamrik::richtext {

class Font;
class SpriteAsset;

/// A character or a sprite in a line.
struct Symbol {
  char32_t character = 0;
  std::shared_ptr<render::Sprite> sprite;
  float advance = 0;  ///< in ems
};

/// A run of symbols, without the line feed or the spaces at which it ends.
struct Line {
  std::span<const Symbol> symbols;
  float width = 0;  ///< in ems
};

/// Whether tags are read, and where `<sprite name="NAME">` finds its sprite. The form
/// `<sprite="ASSET" name="NAME">` names another asset. A tag that finds no sprite shows as typed.
struct Markup {
  bool enabled = true;
  const SpriteAsset* sprites = nullptr;
};

/// Bytes that are not UTF-8 show as U+FFFD.
std::vector<Symbol> Shape(std::string_view text, Font& font, const Markup& markup);

/// Breaks at line feeds and, to stay within `width` ems, after spaces, around ideographs and
/// sprites, and at last within words. There is always at least one line.
std::vector<Line> BreakLines(std::span<const Symbol> symbols, float width);

float WidthOf(std::span<const Symbol> symbols);

}  // namespace tamrik::richtext
