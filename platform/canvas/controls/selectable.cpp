/*
 * Tints a graphic by the control's state, which is worked out anew in each RefreshLook from the
 * settings, the press and the event system's selection.
 */
#include "platform/canvas/controls/selectable.h"

#include "platform/canvas/input/event_system.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik::canvas {

void Selectable::Select() { EventSystem::Get().SetSelected(&Owner()); }

bool Selectable::IsSelected() const { return EventSystem::Get().Selected().get() == &Owner(); }

void Selectable::RefreshLook() {
  // The old graphic gives up its tint first, since the target may have changed or the control may
  // have stopped running.
  if (_tinted) std::exchange(_tinted, nullptr)->tint = {};
  if (!IsRunning()) {
    _isPressed = false;
    return;
  }
  _tinted = *targetGraphic ? *targetGraphic : Owner().GetComponent<Graphic>();
  if (_tinted) _tinted->tint = StateColor();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!interactable) return;
  _isPressed = true;
  Select();
  RefreshLook();
}

// Works without checking interactable, so a control disabled during a press is still released.
void Selectable::OnPointerUp(const PointerEventData&) {
  _isPressed = false;
  RefreshLook();
}

Color Selectable::StateColor() const {
  if (!interactable) return disabledColor;
  if (_isPressed) return pressedColor;
  return IsSelected() ? selectedColor : normalColor;
}

}  // namespace tamrik::canvas
