#include "platform/richtext/font.h"

#include <algorithm>

#include <SDL_ttf.h>

#include "platform/render/device/sdl.h"

namespace tamrik::richtext {
namespace {

namespace sdl = render::sdl;

/// Measures come in whole pixels, so they are taken from a very large size.
constexpr int measuringSize = 1024;

std::shared_ptr<TTF_Font> Open(const std::string& path) {
  sdl::Check(TTF_Init(), "start the font engine");
  TTF_Font* face = TTF_OpenFont(path.c_str(), measuringSize);
  if (!face) {
    const Error failure("cannot open the font {}: {}", path, TTF_GetError());
    TTF_Quit();
    throw failure;
  }
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  // The font engine counts its users, and ends with the last face.
  return {face, [](TTF_Font* closing) {
            TTF_CloseFont(closing);
            TTF_Quit();
          }};
}

struct Box {
  int left, bottom, right, top;
};

Box InkOf(const render::Picture& picture) {
  Box ink{picture.Width(), picture.Height(), 0, 0};
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.At(x, y).a == 0) continue;
      ink = {std::min(ink.left, x), std::min(ink.bottom, y), std::max(ink.right, x + 1),
             std::max(ink.top, y + 1)};
    }
  }
  return ink;
}

}  // namespace

Font::Font(const std::string& path) : _face(Open(path)), _faceSize(measuringSize) {}

float Font::Advance(char32_t character) {
  if (const auto known = _advances.find(character); known != _advances.end()) return known->second;
  TTF_Font* face = Face(measuringSize);
  int advance = measuringSize;
  if (TTF_GlyphIsProvided32(face, character)) {
    TTF_GlyphMetrics32(face, character, nullptr, nullptr, nullptr, nullptr, &advance);
  }
  return _advances[character] = static_cast<float>(advance) / measuringSize;
}

const Glyph& Font::GlyphOf(char32_t character, int pixelSize) {
  const uint64_t key = static_cast<uint64_t>(pixelSize) << 32 | character;
  if (const auto known = _glyphs.find(key); known != _glyphs.end()) return known->second;
  if (_atlas.IsFull()) {
    _glyphs.clear();
    _atlas = {};
  }
  return _glyphs[key] = Rasterize(character, pixelSize);
}

TTF_Font* Font::Face(int pixelSize) {
  if (_faceSize != pixelSize) {
    sdl::Check(TTF_SetFontSize(_face.get(), pixelSize), "size a font");
    _faceSize = pixelSize;
  }
  return _face.get();
}

Glyph Font::Rasterize(char32_t character, int pixelSize) {
  TTF_Font* face = Face(pixelSize);
  const sdl::Owned<SDL_Surface> surface(
      TTF_RenderGlyph32_Blended(face, character, {255, 255, 255, 255}));
  if (!surface) return {};  // it has no width
  const render::Picture line = sdl::ToPicture(*surface);
  const Box ink = InkOf(line);
  if (ink.left >= ink.right) return {};

  render::Picture cropped(ink.right - ink.left, ink.top - ink.bottom);
  cropped.Paste(line, -ink.left, -ink.bottom);
  // The surface is a whole line high, and grows to hold ink left of the pen or above the ascent.
  int left = 0, top = 0;
  TTF_GlyphMetrics32(face, character, &left, nullptr, nullptr, &top, nullptr);
  const int baseline = line.Height() - std::max(TTF_FontAscent(face), top);
  return {_atlas.Add(cropped), Vector2(ink.left + std::min(left, 0), ink.bottom - baseline)};
}

}  // namespace tamrik::richtext
