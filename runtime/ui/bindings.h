#pragma once

namespace tamrik {

/// Declares the emoji components, the tab bar, the joystick and the drag-forwarding scroll view.
void DeclareUiTypes();

}  // namespace tamrik
