#pragma once

namespace tamrik {

/// Declares the emoji components, the tab bar, the joystick, the drag-forwarding scroll view
/// and the list view.
void DeclareUiTypes();

}  // namespace tamrik
