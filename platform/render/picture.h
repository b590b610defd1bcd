#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace tamrik::render {

/// Alpha is not premultiplied.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Pixel&) const = default;
};

/// Channels outside 0 to 1 are clamped.
Pixel ToPixel(Color color);
Color ToColor(Pixel pixel);

/// Pixels in memory. Coordinates count from the bottom left; the rows are stored top first, as
/// files and the drawing device have them.
class Picture {
 public:
  static constexpr int maxSide = 8192;
  static constexpr int maxPixels = 32 << 20;

  /// Fails unless a picture may have that size.
  static void CheckSize(int width, int height);

  Picture(int width, int height, Pixel fill = {});

  int Width() const { return _width; }
  int Height() const { return _height; }
  int BytesPerRow() const { return _width * static_cast<int>(sizeof(Pixel)); }
  Pixel* Data() { return _pixels.data(); }
  const Pixel* Data() const { return _pixels.data(); }

  /// Fails outside the picture.
  Pixel& At(int x, int y) { return _pixels[IndexOf(x, y)]; }
  Pixel At(int x, int y) const { return _pixels[IndexOf(x, y)]; }

  /// Copies `source` so that its bottom left lands on (x, y), leaving out what falls outside.
  void Paste(const Picture& source, int64_t x, int64_t y);

 private:
  size_t IndexOf(int x, int y) const;

  int _width, _height;
  std::vector<Pixel> _pixels;
};

/// Reads a PNG or JPEG file from outside. One that is too large is refused before it is unpacked.
Picture DecodePicture(std::string_view bytes);

std::string EncodePng(const Picture& picture);

}  // namespace tamrik::render
