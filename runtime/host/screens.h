#pragma once

#include "runtime/host/loading.h"

// The two screens of a launch. They cover everything that a game draws, and use no content.
namespace tamrik {

/// Shown, and with its `Loading` component.
std::shared_ptr<engine::SceneObject> CreateLoadingScreen();

/// Hidden. Its buttons, the children "Retry" and "Exit", call `loading`.
std::shared_ptr<engine::SceneObject> CreateFailureScreen(std::shared_ptr<Loading> loading);

}  // namespace tamrik
