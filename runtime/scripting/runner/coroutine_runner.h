#pragma once

#include <filesystem>
#include <optional>

#include "platform/engine/scene/camera.h"
#include "platform/render/texture.h"
#include "runtime/scripting/component/script_wait.h"

namespace tamrik {

/// Waits, captures and picture downloads for scripts. They end without their callbacks when the
/// component is destroyed or its object deactivated.
class CoroutineRunner final : public engine::Component {
 public:
  using TextureCallback = Callback<void(std::shared_ptr<render::Texture2D>)>;
  /// A capture is also written there, as PNG, unless this is missing or empty.
  using SavePath = std::optional<std::string>;

  void YieldAndCallback(Awaited toYield, Action callback);

  /// At the end of this frame. What lies outside the screen is transparent.
  void CaptureScreenByRect(Rect rect, SavePath savePathName, TextureCallback callback);

  /// Draws the camera's view at the rectangle's size, and takes the rectangle out of that image.
  static std::shared_ptr<render::Texture2D> CaptureScreenByCamera(engine::Camera& camera, Rect rect,
                                                                  SavePath savePathName);

  /// Takes a PNG or JPEG picture from the cache, or else from `url` into the cache, as PNG. An
  /// empty `resName` leaves the cache out. `relativePath` is appended as it is to the private
  /// cache's path, so a sub-folder starts with a slash.
  ///
  /// A request that fails is logged and not called back; a file that is no picture gives null.
  void LoadImage(std::string url, std::optional<std::string> resName, TextureCallback callback,
                 bool isPublic, std::string relativePath, bool isForceRefresh);
};

}  // namespace tamrik
