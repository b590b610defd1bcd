/*
 * Gets the rectangle transform before the settings hook, which may need it.
 */
#include "platform/canvas/element.h"

namespace tamrik::canvas {

void Element::OnEnable() {
  GetRectTransform();
  OnSettingsChanged();
}

}  // namespace tamrik::canvas
