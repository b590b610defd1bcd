/*
 * Follows each finger from Press through Move to Release and sends the events to objects chosen at
 * the press. The pressed and the dragged object are looked up separately, so a button inside a
 * scroll view can take the press while the view takes the drag. Once the drag begins, a pressed
 * object other than the dragged one is let go and gets no click. The selection is kept here, and
 * controls read it back when they refresh their look.
 */
#include "platform/canvas/input/event_system.h"

#include "platform/canvas/canvas_stack.h"
#include "platform/canvas/controls/selectable.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik::canvas {
namespace {

using engine::SceneObject;

/// The object, or its nearest ancestor, with a running handler of that kind.
template <class Handler>
SceneObject* FindReceiver(SceneObject* object) {
  if (!object) return nullptr;
  for (const auto& component : object->Components()) {
    if (component->IsRunning() && dynamic_cast<Handler*>(component.get())) return object;
  }
  const engine::Transform* parent = object->GetTransform().Parent();
  return parent ? FindReceiver<Handler>(&parent->Owner()) : nullptr;
}

template <class Handler>
void Send(const Ref<SceneObject>& receiver, void (Handler::*handle)(const PointerEventData&),
          const PointerEventData& event) {
  if (receiver) receiver->Notify<Handler>([&](Handler& handler) { (handler.*handle)(event); });
}

void RefreshLook(const Ref<SceneObject>& control) {
  if (control) control->Notify<Selectable>([](Selectable& each) { each.RefreshLook(); });
}

}  // namespace

void EventSystem::SetSelected(SceneObject* object) {
  if (_selected.Lock().get() == object) return;
  // The selection changes before either look is refreshed, because both controls ask for it while
  // choosing their colour.
  RefreshLook(std::exchange(_selected, object));
  RefreshLook(_selected);
}

void EventSystem::HandleInput() {
  for (const engine::Touch& touch : engine::Input::Touches()) {
    if (touch.phase == engine::TouchPhase::Began) Press(_pointers[touch.fingerId] = {}, touch);
    const auto known = _pointers.find(touch.fingerId);
    // A touch whose beginning was not seen here is ignored.
    if (known == _pointers.end()) continue;
    const bool isCanceled = touch.phase == engine::TouchPhase::Canceled;
    if (!isCanceled) Move(known->second, touch.position);
    // The entry leaves the map before the handlers run, and the extracted node keeps it alive
    // until Release returns. A canceled touch still gets its pointer up and end of drag, but no
    // click.
    if (touch.IsOver()) Release(_pointers.extract(known).mapped(), !isCanceled);
  }
}

void EventSystem::Press(Pointer& pointer, const engine::Touch& touch) {
  const auto hit = CanvasStack::Get().Raycast(touch.position);
  pointer.event = {touch.fingerId, touch.position, touch.position};
  pointer.pressed = FindReceiver<PointerDownHandler>(hit.get());
  if (!pointer.pressed) pointer.pressed = FindReceiver<PointerClickHandler>(hit.get());
  pointer.dragged = FindReceiver<DragHandler>(hit.get());

  // This comes before the press is sent, so a control that takes the selection in OnPointerDown
  // keeps it.
  if (pointer.pressed != _selected) SetSelected(nullptr);
  if (pointer.pressed != keyboardFocus) keyboardFocus = nullptr;
  Send(pointer.pressed, &PointerDownHandler::OnPointerDown, pointer.event);
  Send(pointer.dragged, &InitializePotentialDragHandler::OnInitializePotentialDrag, pointer.event);
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
  PointerEventData& event = pointer.event;
  if (position == event.position) return;
  // Until the drag begins, the delta counts from the press, so small steps add up: two of 6 pixels
  // the same way make 12 and pass the threshold of 10.
  event.delta = position - (pointer.isDragging ? event.position : event.pressPosition);
  event.position = position;

  if (!pointer.isDragging) {
    if (!pointer.dragged || glm::length(event.delta) < dragThreshold) return;
    pointer.isDragging = true;
    Send(pointer.dragged, &BeginDragHandler::OnBeginDrag, event);
    if (pointer.pressed != pointer.dragged) {
      // Emptying pressed keeps Release from sending a second pointer up or a click.
      Send(std::exchange(pointer.pressed, nullptr), &PointerUpHandler::OnPointerUp, event);
    }
  }
  Send(pointer.dragged, &DragHandler::OnDrag, event);
}

void EventSystem::Release(Pointer& pointer, bool mayClick) {
  pointer.event.delta = {};
  Send(pointer.pressed, &PointerUpHandler::OnPointerUp, pointer.event);
  if (mayClick && pointer.pressed) {
    const auto hit = CanvasStack::Get().Raycast(pointer.event.position);
    // The click needs the finger to end over the same receiver. Pressed is checked for null above,
    // or two empty results would match.
    if (FindReceiver<PointerClickHandler>(hit.get()) == pointer.pressed.Lock().get()) {
      Send(pointer.pressed, &PointerClickHandler::OnPointerClick, pointer.event);
    }
  }
  if (pointer.isDragging) Send(pointer.dragged, &EndDragHandler::OnEndDrag, pointer.event);
}

}  // namespace tamrik::canvas
