/*
 * Turns UTF-8 text into symbols measured in ems and cuts them into lines. Shape makes the symbols,
 * and BreakLines then asks CountFitting for the length of one line after another. Since widths are
 * in ems, the same symbols serve at any font size. The lines are views into the caller's symbols,
 * which must outlive them.
 */
#include "platform/richtext/shaping.h"

#include <optional>

#include "platform/base/utf8.h"
#include "platform/richtext/font.h"
#include "platform/richtext/material_reference_manager.h"
#include "platform/richtext/sprite_asset.h"

namespace tamrik::richtext {
namespace {

bool Skip(std::string_view& rest, std::string_view expected) {
  if (!rest.starts_with(expected)) return false;
  rest.remove_prefix(expected.size());
  return true;
}

/// Takes `key`, then a text in double quotes.
std::optional<std::string> TakeValue(std::string_view& rest, std::string_view key) {
  if (!Skip(rest, key) || !Skip(rest, "\"")) return std::nullopt;
  const size_t end = rest.find('"');
  if (end == rest.npos) return std::nullopt;
  const std::string value(rest.substr(0, end));
  rest.remove_prefix(end + 1);
  return value;
}

/// Leaves `text` as it is unless it starts with the tag of a sprite that exists.
std::shared_ptr<render::Sprite> TakeSpriteTag(std::string_view& text, const SpriteAsset* asset) {
  // Works on a copy, since a failed attempt may already have taken part of the tag; `text` moves
  // on only once the sprite is found.
  std::string_view rest = text;
  if (!Skip(rest, "<sprite")) return nullptr;
  const auto assetName = TakeValue(rest, "=");
  const auto name = TakeValue(rest, " name=");
  if (!name || !Skip(rest, ">")) return nullptr;
  if (assetName && (!asset || asset->Name() != *assetName)) {
    asset = MaterialReferenceManager::FindSpriteAsset(*assetName).get();
  }
  auto sprite = asset ? asset->FindSprite(*name) : nullptr;
  if (sprite) text = rest;
  return sprite;
}

/// Control characters, joiners and variation selectors.
bool IsInvisible(char32_t character) {
  return character < ' ' || (character >= 0x200b && character <= 0x200f) ||
         (character >= 0xfe00 && character <= 0xfe0f);
}

bool StandsAlone(const Symbol& symbol) { return symbol.sprite || symbol.character >= 0x2e80; }

bool MayBreakBetween(const Symbol& before, const Symbol& after) {
  constexpr std::u32string_view neverFirst = U" ,.!?:;)，。、！？：；）」』》";
  constexpr std::u32string_view neverLast = U"(（「『《";
  // A space counts as never first, so a run of spaces stays whole and the break comes after its
  // last one.
  if (neverFirst.find(after.character) != neverFirst.npos) return false;
  if (neverLast.find(before.character) != neverLast.npos) return false;
  return before.character == ' ' || StandsAlone(before) || StandsAlone(after);
}

/// How many symbols go on the first line. Spaces may hang over its end.
size_t CountFitting(std::span<const Symbol> symbols, float width) {
  constexpr float tolerance = 1e-3f;  // a text that is given the width it asked for must fit
  size_t lastBreak = 0;
  float used = 0;
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (symbols[i].character == '\n') return i;
    if (i > 0 && MayBreakBetween(symbols[i - 1], symbols[i])) lastBreak = i;
    used += symbols[i].advance;
    const bool overflows = used > width + tolerance && symbols[i].character != ' ';
    // With symbols 1 em wide, "ab cd" at width 2 yields 3: the space hangs over, then `c`
    // overflows and the line ends at the last break. The first symbol is taken at any width, so
    // that BreakLines moves forward even at width 0.
    if (overflows && i > 0) return lastBreak > 0 ? lastBreak : i;
  }
  return symbols.size();
}

}  // namespace

std::vector<Symbol> Shape(std::string_view text, Font& font, const Markup& markup) {
  std::vector<Symbol> symbols;
  while (!text.empty()) {
    if (auto sprite = markup.enabled ? TakeSpriteTag(text, markup.sprites) : nullptr) {
      const Rect area = sprite->Area();
      // A sprite is 1 em high, so one of 64 by 32 advances by 2 ems. An empty area gets no width,
      // as its height may be zero.
      symbols.push_back({0, std::move(sprite), area.IsEmpty() ? 0 : area.width / area.height});
      continue;
    }
    char32_t character = TakeCharacter(text).codePoint.value_or(U'\ufffd');
    if (character == '\t') character = ' ';
    symbols.push_back({character, nullptr, IsInvisible(character) ? 0 : font.Advance(character)});
  }
  return symbols;
}

std::vector<Line> BreakLines(std::span<const Symbol> symbols, float width) {
  std::vector<Line> lines;
  while (true) {
    const size_t count = CountFitting(symbols, width);
    std::span<const Symbol> line = symbols.first(count);
    symbols = symbols.subspan(count);
    // Only spaces with more symbols behind them go. At the very end they stay, so that a caret
    // moves on when a space is typed.
    while (!symbols.empty() && !line.empty() && line.back().character == ' ') {
      line = line.first(line.size() - 1);
    }
    lines.push_back({line, WidthOf(line)});
    if (symbols.empty()) return lines;
    // If the line feed was the last symbol, the next round still adds an empty line: `a` and a
    // line feed make two.
    if (symbols.front().character == '\n') symbols = symbols.subspan(1);
  }
}

float WidthOf(std::span<const Symbol> symbols) {
  float width = 0;
  for (const Symbol& symbol : symbols) width += symbol.advance;
  return width;
}

}  // namespace tamrik::richtext
