#pragma once

#include <memory>
#include <string_view>

#include <SDL.h>

#include "platform/base/error.h"
#include "platform/render/picture.h"

/// What the sources that call SDL share. No other header includes this one.
namespace tamrik::render::sdl {

/// The layout of `Pixel`.
constexpr Uint32 pixelFormat = SDL_PIXELFORMAT_RGBA32;

struct Deleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
  void operator()(char* text) const { SDL_free(text); }
};

template <class Handle>
using Owned = std::unique_ptr<Handle, Deleter>;

inline void Check(int status, std::string_view doing) {
  if (status < 0) throw Error("cannot {}: {}", doing, SDL_GetError());
}

template <class Handle>
Handle* Check(Handle* handle, std::string_view doing) {
  Check(handle ? 0 : -1, doing);
  return handle;
}

inline Picture ToPicture(SDL_Surface& surface) {
  const Owned<SDL_Surface> converted(
      Check(SDL_ConvertSurfaceFormat(&surface, pixelFormat, 0), "convert a picture"));
  Picture picture(surface.w, surface.h);
  SDL_ConvertPixels(surface.w, surface.h, pixelFormat, converted->pixels, converted->pitch,
                    pixelFormat, picture.Data(), picture.BytesPerRow());
  return picture;
}

}  // namespace tamrik::render::sdl
