#pragma once

#include "platform/base/event.h"
#include "platform/canvas/input/pointer_events.h"
#include "platform/canvas/rect_transform.h"

namespace tamrik {

using JSTouchBegin = Callback<void(int, int)>;
using JSTouchMove = Callback<void(int, int)>;
using JSTouchEnd = Action;

/// The knob of an on-screen joystick. It follows a finger within a circle around the place that it
/// has in its first frame. Listeners get the whole units of `TouchedAxis`, times 1000.
class JoyStickTouch final : public engine::Component,
                            public canvas::PointerDownHandler,
                            public canvas::DragHandler,
                            public canvas::PointerUpHandler {
 public:
  /// From the rest position to the finger, no longer than `radius`.
  Vector2 TouchedAxis() const { return WithinRadius(_touchedAxis); }

  void SetTouchBegin(JSTouchBegin callback) { OnJSTouchBegin.Add(std::move(callback)); }
  void SetTouchMove(JSTouchMove callback) { OnJSTouchMove.Add(std::move(callback)); }
  void SetTouchEnd(JSTouchEnd callback) { OnJSTouchEnd.Add(std::move(callback)); }

  void OnPointerDown(const canvas::PointerEventData& eventData) override;
  void OnDrag(const canvas::PointerEventData& eventData) override;
  void OnPointerUp(const canvas::PointerEventData& eventData) override;

  float radius = 50;  ///< in the canvas's units
  float resetSpeed = 5;
  Event<int, int> OnJSTouchBegin;
  Event<int, int> OnJSTouchMove;  ///< for each drag, and in every frame while it is held
  Event<> OnJSTouchEnd;

 private:
  void Start() override { Knob(); }
  void Update() override;
  void OnDisable() override;

  /// The first call notes the rest position.
  canvas::RectTransform& Knob();
  Vector2 WithinRadius(Vector2 displacement) const;
  void Follow(const canvas::PointerEventData& eventData);
  void Report(const Event<int, int>& event) const;

  Ref<canvas::RectTransform> selfTransform;
  bool isTouched = false;
  Vector2 originPosition{};
  Vector2 _touchedAxis{};
};

}  // namespace tamrik
