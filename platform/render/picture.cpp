#include "platform/render/picture.h"

#include <algorithm>
#include <climits>

#include <SDL_image.h>

#include "platform/base/bytes.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/render/device/sdl.h"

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

namespace {

constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view jpegStart = "\xff\xd8";
constexpr std::string_view jpegEnd = "\xff\xd9";

void CheckPng(std::string_view bytes) {
  ByteReader reader(bytes);
  reader.Take(pngSignature.size() + sizeof(uint32_t));
  if (reader.Take(4) != "IHDR") throw Error("the PNG file has no header");
  const int width = reader.Read<int32_t>(ByteOrder::Big);
  Picture::CheckSize(width, reader.Read<int32_t>(ByteOrder::Big));
}

bool IsJpegFrameHeader(uint8_t marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

void CheckJpeg(std::string_view bytes) {
  constexpr uint8_t startOfScan = 0xda;
  ByteReader reader(bytes.substr(jpegStart.size()));
  for (uint8_t marker = 0; marker != startOfScan;) {
    if (reader.Read<uint8_t>() != 0xff) throw Error("the JPEG file is damaged");
    do marker = reader.Read<uint8_t>();
    while (marker == 0xff);
    // The decoder reads no length after these, so it would see other segments than we do.
    if (marker < 0xc0 || (marker >= 0xd0 && marker <= 0xd9))
      throw Error("the JPEG file is damaged");
    ByteReader segment(reader.Take(std::max<int>(reader.Read<uint16_t>(ByteOrder::Big), 2) - 2));
    if (!IsJpegFrameHeader(marker)) continue;
    segment.Take(1);  // bits a sample
    const int height = segment.Read<uint16_t>(ByteOrder::Big);
    Picture::CheckSize(segment.Read<uint16_t>(ByteOrder::Big), height);
  }
  // The decoder would fill the missing part with grey and report success.
  if (!Contains(reader.Take(reader.Remaining()), jpegEnd))
    throw Error("the JPEG file is cut short");
}

sdl::Owned<SDL_RWops> AppendingTo(std::string& bytes) {
  SDL_RWops* stream = sdl::Check(SDL_AllocRW(), "encode a picture");
  *stream = {};
  stream->hidden.unknown.data1 = &bytes;
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  stream->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  return sdl::Owned<SDL_RWops>(stream);
}

}  // namespace

Picture DecodePicture(std::string_view bytes) {
  const bool isPng = bytes.starts_with(pngSignature);
  if (!isPng && !bytes.starts_with(jpegStart)) throw Error("the picture is neither PNG nor JPEG");
  if (bytes.size() > INT_MAX) throw Error("the picture's file is too large");
  (isPng ? CheckPng : CheckJpeg)(bytes);

  const sdl::Owned<SDL_RWops> stream(
      sdl::Check(SDL_RWFromConstMem(bytes.data(), bytes.size()), "decode the picture"));
  const sdl::Owned<SDL_Surface> surface(
      sdl::Check((isPng ? IMG_LoadPNG_RW : IMG_LoadJPG_RW)(stream.get()), "decode the picture"));
  return sdl::ToPicture(*surface);
}

std::string EncodePng(const Picture& picture) {
  const sdl::Owned<SDL_Surface> surface(
      sdl::Check(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.Data()),
                                                    picture.Width(), picture.Height(), 32,
                                                    picture.BytesPerRow(), sdl::pixelFormat),
                 "encode a picture"));
  std::string bytes;
  sdl::Check(IMG_SavePNG_RW(surface.get(), AppendingTo(bytes).get(), 0), "encode a picture");
  return bytes;
}

}  // namespace tamrik::render
