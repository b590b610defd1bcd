#pragma once

#include "platform/render/texture.h"

namespace tamrik::render {

/// A component that reworks the image of the camera on its object. Several take turns, in order.
class ImageEffect {
 public:
  virtual bool WantsRenderImage() const { return true; }

  /// `destination` starts as a copy of `source`.
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;

 protected:
  ~ImageEffect() = default;
};

}  // namespace tamrik::render
