#include "platform/render/texture.h"

namespace tamrik::render {

Texture::Texture(int width, int height) : _width(width), _height(height) {
  Picture::CheckSize(width, height);
}

void Texture::PixelsChanged() {
  if (_onDevice) _onDevice->isStale = true;
}

Texture2D::Texture2D(Picture pixels)
    : Texture(pixels.Width(), pixels.Height()),
      _pixels(std::make_unique<Picture>(std::move(pixels))) {}

const Picture& Texture2D::Pixels() const {
  if (!_pixels) ThrowMissingObject();
  return *_pixels;
}

Picture& Texture2D::Edit() {
  if (!_pixels) ThrowMissingObject();
  PixelsChanged();
  return *_pixels;
}

void Texture2D::TearDown() {
  Texture::TearDown();
  _pixels.reset();
}

std::array<Triangle, 2> TrianglesOf(const Texture* texture, Rect source, Rect place, Color color) {
  const Vector2 size = texture ? texture->Bounds().Size() : Vector2(1);
  const auto corner = [&](Vector2 share) {
    return Vertex{{place.Min() + place.Size() * share, 0},
                  (source.Min() + source.Size() * share) / size,
                  color};
  };
  return {Triangle{corner({0, 0}), corner({0, 1}), corner({1, 1})},
          Triangle{corner({0, 0}), corner({1, 1}), corner({1, 0})}};
}

}  // namespace tamrik::render
