#pragma once

#include "platform/canvas/canvas.h"
#include "platform/engine/screen.h"
#include "runtime/host/native_bridge.h"

namespace tamrik {

/// Sizes the loading screen for the orientation, and takes the failure screen's two buttons to the
/// bridge.
class Loading final : public engine::Component {
 public:
  void OnResetDownButtonClick() { NativeBridge::Instance().ResetDownCallback(); }
  void OnExitGameButtonClick() { NativeBridge::Instance().CanleDownCallback(); }

  Ref<canvas::CanvasScaler> canvasScaler;

 private:
  // A screen without a scaler has nothing to size.
  void Start() override {
    if (!canvasScaler) return;
    const bool isPortrait = engine::Screen::Orientation() == engine::ScreenOrientation::Portrait;
    canvasScaler->referenceResolution = isPortrait ? Vector2(750, 1336) : Vector2(1336, 750);
  }
};

}  // namespace tamrik
