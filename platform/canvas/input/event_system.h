#pragma once

#include <map>

#include "platform/canvas/input/pointer_events.h"
#include "platform/engine/input.h"
#include "platform/engine/system.h"

namespace tamrik::canvas {

/// Turns touches into pointer events, and knows the selected control.
class EventSystem final : public engine::System {
 public:
  /// How many pixels a pointer moves before its press becomes a drag.
  static constexpr float dragThreshold = 10;

  static EventSystem& Get() { return engine::GetSystem<EventSystem>(); }

  /// The control that has the selected look. A press takes the selection, or clears it.
  std::shared_ptr<engine::SceneObject> Selected() const { return _selected.Lock(); }
  void SetSelected(engine::SceneObject* object);

  /// The object that typing is meant for, until a press elsewhere. It is apart from the selection,
  /// which a tab bar takes back in every frame.
  Ref<engine::SceneObject> keyboardFocus;

 private:
  struct Pointer {
    PointerEventData event;
    Ref<engine::SceneObject> pressed, dragged;
    bool isDragging = false;
  };

  void HandleInput() override;

  void Press(Pointer& pointer, const engine::Touch& touch);
  static void Move(Pointer& pointer, Vector2 position);
  static void Release(Pointer& pointer, bool mayClick);

  std::map<int, Pointer> _pointers;  ///< by finger
  Ref<engine::SceneObject> _selected;
};

}  // namespace tamrik::canvas
