#pragma once

#include "runtime/host/native_bridge.h"

namespace tamrik {

/// Sits on the loading screen, and takes the failure screen's two buttons to the bridge.
class Loading final : public engine::Component {
 public:
  void OnResetDownButtonClick() { NativeBridge::Instance().ResetDownCallback(); }
  void OnExitGameButtonClick() { NativeBridge::Instance().CanleDownCallback(); }
};

}  // namespace tamrik
