#include "platform/render/picture.h"

#include <algorithm>

#include "platform/base/error.h"

namespace tamrik::render {

Pixel ToPixel(Color color) {
  const auto level = [](float channel) {
    return static_cast<uint8_t>(channel > 0 ? std::min(channel, 1.0f) * 255 + 0.5f : 0);
  };
  return {level(color.r), level(color.g), level(color.b), level(color.a)};
}

Color ToColor(Pixel pixel) {
  return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

void Picture::CheckSize(int width, int height) {
  if (width < 1 || height < 1) throw Error("a picture of {} by {} has no pixels", width, height);
  if (width > maxSide || height > maxSide || width * height > maxPixels) {
    throw Error("a picture of {} by {} is too large: the limits are {} a side and {} pixels", width,
                height, maxSide, maxPixels);
  }
}

Picture::Picture(int width, int height, Pixel fill) : _width(width), _height(height) {
  CheckSize(width, height);
  _pixels.assign(static_cast<size_t>(width) * height, fill);
}

void Picture::Paste(const Picture& source, int64_t x, int64_t y) {
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(x + source._width, _width);
  const int64_t top = std::min<int64_t>(y + source._height, _height);
  if (left >= right) return;
  for (int64_t row = std::max<int64_t>(y, 0); row < top; ++row) {
    std::copy_n(source.Data() + source.IndexOf(left - x, row - y), right - left, &At(left, row));
  }
}

size_t Picture::IndexOf(int x, int y) const {
  if (x < 0 || x >= _width || y < 0 || y >= _height) {
    throw Error("({}, {}) is outside a picture of {} by {}", x, y, _width, _height);
  }
  return static_cast<size_t>(_height - 1 - y) * _width + x;
}

}  // namespace tamrik::render
