#pragma once

#include "platform/canvas/graphics/graphic.h"
#include "platform/canvas/input/pointer_events.h"

namespace tamrik::canvas {

/// A control. A press selects it, and it tints a graphic to show its state.
class Selectable : public Element, public PointerDownHandler, public PointerUpHandler {
 public:
  void Select();
  bool IsSelected() const;
  void RefreshLook();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

  Setting<bool> interactable{this, true};
  /// With none, the graphic on its own object.
  Setting<Ref<Graphic>> targetGraphic{this};
  Setting<Color> normalColor{this};
  Setting<Color> pressedColor{this, {0.78f, 0.78f, 0.78f}};
  Setting<Color> selectedColor{this};
  Setting<Color> disabledColor{this, {0.78f, 0.78f, 0.78f, 0.5f}};

 protected:
  /// For a graphic that was added after the control.
  void Start() override { RefreshLook(); }
  void OnSettingsChanged() override { RefreshLook(); }

 private:
  Color StateColor() const;

  Ref<Graphic> _tinted;
  bool _isPressed = false;
};

}  // namespace tamrik::canvas
