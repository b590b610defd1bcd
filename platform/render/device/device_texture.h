#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace tamrik::render {

/// A texture's copy on the drawing device. It may outlive the device, which takes the pixels along.
class DeviceTexture {
 public:
  DeviceTexture(const std::shared_ptr<SDL_Renderer>& renderer, int width, int height,
                bool isTarget);
  DeviceTexture(const DeviceTexture&) = delete;
  DeviceTexture& operator=(const DeviceTexture&) = delete;
  ~DeviceTexture();

  bool IsLost() const { return _renderer.expired(); }
  SDL_Texture* Handle() const { return _handle; }

  /// The pixels in memory have changed since they were copied here.
  bool isStale = true;

 private:
  std::weak_ptr<SDL_Renderer> _renderer;
  SDL_Texture* _handle;
};

}  // namespace tamrik::render
