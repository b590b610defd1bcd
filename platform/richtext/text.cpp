/*
 * Measures and paints shaped text. Symbols caches what Shape makes of the settings until one of
 * them changes, while Lines breaks it afresh on each call, at the width the rectangle has then if
 * wrapping is on. LeftOf places a line both for Paint and for CountSymbolsAfter, so that a press
 * is matched to the glyphs as they are drawn. The caret belongs to the last line only.
 */
#include "platform/richtext/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/canvas/graphics/painter.h"
#include "platform/canvas/layout/layout_queue.h"
#include "platform/richtext/font.h"
#include "platform/richtext/material_reference_manager.h"
#include "platform/richtext/sprite_asset.h"

namespace tamrik::richtext {
namespace {

// In ems.
constexpr float lineHeight = 1.3f;
constexpr float baselineDepth = 1;  ///< below the top of the line
constexpr float spriteDescent = 0.15f;
constexpr float caretWidth = 0.08f;
constexpr float unlimited = std::numeric_limits<float>::infinity();

}  // namespace

canvas::Extent Text::Measure(canvas::Axis axis) {
  if (axis == canvas::Vertical) {
    const float height = Lines().size() * lineHeight * Em();
    return {height, height};
  }
  float widest = 0;
  for (const Line& line : BreakLines(Symbols(), unlimited)) widest = std::max(widest, line.width);
  return {wordWrap ? 0 : widest * Em(), widest * Em()};
}

void Text::Paint(canvas::Painter& painter) {
  if (DrawnColor().a <= 0) return;
  const Rect area = GetRectTransform().GetRect();
  const std::vector<Line> lines = Lines();
  const float em = Em(), step = lineHeight * em;
  // At 20 units per em two lines take 52; a height of 100 leaves 48, and a share of 0.5 starts
  // them 24 below the top edge. Text taller than the area makes the remainder negative.
  float top = area.Max().y - (area.height - lines.size() * step) * LeadingShare(alignment).y;
  for (const Line& line : lines) {
    const bool isLast = &line == &lines.back();
    const float left = LeftOf(line, isLast);
    if (painter.Sees({left, top - step, line.width * em, step})) {
      PaintLine(painter, line, {left, top - baselineDepth * em});
    }
    if (isLast && caret && caret->isLit) {
      painter.Fill({left + CaretOffset(line), top - step, caretWidth * em, step}, DrawnColor());
    }
    top -= step;
  }
}

size_t Text::CountSymbolsAfter(float x) {
  const Line line = Lines().back();
  float pen = LeftOf(line, true);
  size_t after = line.symbols.size();
  for (const Symbol& symbol : line.symbols) {
    // The middle of a symbol decides: with three symbols 6 units wide from 0, an `x` of 8 is past
    // the first middle at 3 but not the second at 9, which leaves 2.
    if (x < pen + symbol.advance * Em() / 2) break;
    pen += symbol.advance * Em();
    --after;
  }
  return after;
}

void Text::OnSettingsChanged() {
  _symbols.reset();
  if (IsRunning()) MaterialReferenceManager::AddSpriteAsset(spriteAsset);
  canvas::LayoutQueue::MarkChanged(Owner());
}

// NaN fails the comparison and gives 1, so divisions by this never meet zero.
float Text::Em() const { return fontSize > 1 ? std::min<float>(fontSize, 10000) : 1; }

std::span<const Symbol> Text::Symbols() {
  if (!_symbols) {
    _symbols = Shape(*text, MaterialReferenceManager::SharedFont(), {richText, spriteAsset->get()});
  }
  return *_symbols;
}

std::vector<Line> Text::Lines() {
  return BreakLines(Symbols(), wordWrap ? GetRectTransform().GetRect().width / Em() : unlimited);
}

float Text::LeftOf(const Line& line, bool isLast) const {
  const Rect area = GetRectTransform().GetRect();
  const float left = area.x + (area.width - line.width * Em()) * LeadingShare(alignment).x;
  if (!caret || !isLast) return left;
  // With the right edge at 100, a caret 1.6 wide that stands 130 into the line puts the left end
  // at -31.6 or further left.
  return std::min(left, area.Max().x - CaretOffset(line) - caretWidth * Em());
}

float Text::CaretOffset(const Line& line) const {
  const size_t count = line.symbols.size();
  // If more symbols follow the caret than the line has, it stands at the line's start.
  return WidthOf(line.symbols.first(count - std::min(caret->symbolsAfter, count))) * Em();
}

void Text::PaintLine(canvas::Painter& painter, const Line& line, Vector2 pen) const {
  const float em = Em();
  const int wantedSize = TruncateToInt(std::round(em * painter.PixelsPerUnit()));
  if (wantedSize < 1) return;
  // An em of 24 units at 2 pixels per unit asks for 48 pixels; beyond the maximum, the largest
  // glyph is stretched.
  const int pixelSize = std::min(wantedSize, Font::maxPixelSize);
  // Pixel for pixel, which keeps glyphs sharp, unless they have to be stretched.
  const float scale = pixelSize == wantedSize ? 1 / painter.PixelsPerUnit() : em / pixelSize;
  const Color ink = DrawnColor();
  Font& font = MaterialReferenceManager::SharedFont();

  for (const Symbol& symbol : line.symbols) {
    if (const auto& sprite = symbol.sprite) {
      // Sprites keep their own colors and take only the alpha of the text.
      painter.DrawRect(BrushOf(sprite->texture.get()), sprite->Area(),
                       {pen.x, pen.y - spriteDescent * em, symbol.advance * em, em},
                       {1, 1, 1, ink.a});
    } else if (symbol.advance > 0) {
      const auto& [region, offset] = font.GlyphOf(symbol.character, pixelSize);
      // Only the corner is snapped; `pen` keeps its fraction, so rounding does not add up along
      // the line.
      const Vector2 corner = painter.Snapped(pen) + offset * scale;
      painter.DrawRect(BrushOf(region.texture.get()), region.rect,
                       {corner.x, corner.y, region.rect.width * scale, region.rect.height * scale},
                       ink);
    }
    pen.x += symbol.advance * em;
  }
}

}  // namespace tamrik::richtext
