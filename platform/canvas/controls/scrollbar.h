#pragma once

#include "platform/base/event.h"
#include "platform/canvas/controls/selectable.h"

namespace tamrik::canvas {

/// A handle that slides within its parent's rectangle. A press beside the handle brings it there.
class Scrollbar final : public Selectable, public DragHandler {
 public:
  /// From 0 at the left or the bottom to 1.
  float Value() const { return _value; }
  void SetValue(float value);
  /// The share of the track that the handle covers.
  float Size() const { return _size; }
  void SetSize(float size) { Show(_value, size); }

  /// For the scroll view that it belongs to: moves the handle and tells nobody.
  void Show(float value, float size);
  /// Whether its value has been set since this was last asked.
  bool TakeChange() { return std::exchange(_hasChanged, false); }

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

  Setting<Ref<RectTransform>> handleRect{this};
  Setting<bool> vertical{this, false};
  Event<float> onValueChanged;

 private:
  void OnSettingsChanged() override;

  Axis GetAxis() const { return vertical ? Vertical : Horizontal; }
  RectTransform* Track() const;
  /// `Size`, but never too small to hold.
  float HandleShare(RectTransform& track) const;
  /// The value that would put the handle's middle under the pointer.
  std::optional<float> ValueUnder(const PointerEventData& event) const;
  void PlaceHandle();

  float _value = 0, _size = 0.2f;
  float _grip = 0;  ///< from the pointer to the handle's middle, as a difference of values
  bool _hasChanged = false;
};

}  // namespace tamrik::canvas
