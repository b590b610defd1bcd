#pragma once

#include "platform/base/event.h"
#include "platform/canvas/controls/selectable.h"

namespace tamrik::canvas {

class Button final : public Selectable, public PointerClickHandler {
 public:
  /// Raises `onClick`, if the button is running and interactable.
  void Click() {
    if (IsRunning() && interactable) onClick();
  }

  void OnPointerClick(const PointerEventData&) override { Click(); }

  Event<> onClick;
};

}  // namespace tamrik::canvas
