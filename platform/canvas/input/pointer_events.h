#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/camera.h"

namespace tamrik::canvas {

/// Positions are in the screen's pixels.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position{};
  Vector2 pressPosition{};
  /// Since this pointer's last event; so at the beginning of a drag, since the press.
  Vector2 delta{};
  /// None for a canvas, which lies on the screen.
  Ref<engine::Camera> pressEventCamera{};
};

// What a component derives from to hear of pointers. A press goes to the touched object or its
// nearest ancestor with a `PointerDownHandler` or else a `PointerClickHandler`, and a drag to the
// nearest with a `DragHandler`; the other events follow those two.

class PointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

/// Also when the press turns into another object's drag.
class PointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

/// The pointer went up over the object that it went down on.
class PointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

/// At the press, before it is known whether a drag follows.
class InitializePotentialDragHandler {
 public:
  virtual void OnInitializePotentialDrag(const PointerEventData& event) = 0;
};

class BeginDragHandler {
 public:
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class DragHandler {
 public:
  virtual void OnDrag(const PointerEventData& event) = 0;
};

class EndDragHandler {
 public:
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace tamrik::canvas
