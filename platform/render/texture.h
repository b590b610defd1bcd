#pragma once

#include <memory>

#include "platform/base/object.h"
#include "platform/render/device/device_texture.h"
#include "platform/render/picture.h"
#include "platform/render/vertex.h"

namespace tamrik::render {

/// Pixels that can be drawn. A destroyed texture draws nothing.
class Texture : public Object {
 public:
  int Width() const { return _width; }
  int Height() const { return _height; }
  Rect Bounds() const { return {0, 0, static_cast<float>(_width), static_cast<float>(_height)}; }

 protected:
  Texture(int width, int height);

  /// Null for a texture that exists on the device only.
  virtual const Picture* PixelsInMemory() const { return nullptr; }
  void PixelsChanged();
  void TearDown() override { _onDevice.reset(); }

 private:
  friend class Device;

  int _width, _height;
  mutable std::unique_ptr<DeviceTexture> _onDevice;
};

/// A texture whose pixels are in memory: a picture file, a capture, or one filled by a script.
class Texture2D : public Texture {
 public:
  explicit Texture2D(Picture pixels);
  /// Transparent.
  Texture2D(int width, int height) : Texture2D(Picture(width, height)) {}

  const Picture& Pixels() const;
  Color GetPixel(int x, int y) const { return ToColor(Pixels().At(x, y)); }
  void SetPixel(int x, int y, Color color) { Edit().At(x, y) = ToPixel(color); }
  void Paste(const Picture& source, int64_t x, int64_t y) { Edit().Paste(source, x, y); }
  std::string EncodeToPNG() const { return EncodePng(Pixels()); }

 private:
  Picture& Edit();
  const Picture* PixelsInMemory() const override { return _pixels.get(); }
  void TearDown() override;

  std::unique_ptr<Picture> _pixels;
};

/// A texture that is drawn into. It starts transparent, and has no depth buffer.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height) : Texture(width, height) {}
};

/// The two triangles that stretch `source`, in the pixels of `texture` (if any), over `place`.
std::array<Triangle, 2> TrianglesOf(const Texture* texture, Rect source, Rect place, Color color);

}  // namespace tamrik::render
