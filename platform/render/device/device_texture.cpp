#include "platform/render/device/device_texture.h"

#include "platform/render/device/sdl.h"

namespace tamrik::render {

DeviceTexture::DeviceTexture(const std::shared_ptr<SDL_Renderer>& renderer, int width, int height,
                             bool isTarget)
    : _renderer(renderer) {
  const int access = isTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
  // The layout that every SDL renderer, and the software one's fast paths, handle natively.
  _handle =
      sdl::Check(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, access, width, height),
                 "create a texture");
  SDL_SetTextureScaleMode(_handle, SDL_ScaleModeLinear);
}

DeviceTexture::~DeviceTexture() {
  if (!IsLost()) SDL_DestroyTexture(_handle);
}

}  // namespace tamrik::render
