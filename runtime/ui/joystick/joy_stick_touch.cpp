/*
 * Turns a finger's position into a knob displacement and sends it to listeners as integers.
 * Presses and drags go through `Follow`, which stores the raw displacement and places the knob
 * within the circle, and then `Report`. While the knob is held, `Update` reports in each frame
 * too, so a finger that rests still counts.
 */
#include "runtime/ui/joystick/joy_stick_touch.h"

#include <cmath>

#include "platform/engine/scene/transform.h"
#include "platform/engine/time.h"

namespace tamrik {

using canvas::PointerEventData;

void JoyStickTouch::OnPointerDown(const PointerEventData& eventData) {
  Follow(eventData);
  isTouched = true;
  Report(OnJSTouchBegin);
}

void JoyStickTouch::OnDrag(const PointerEventData& eventData) {
  Follow(eventData);
  Report(OnJSTouchMove);
}

void JoyStickTouch::OnPointerUp(const PointerEventData&) {
  canvas::RectTransform& knob = Knob();
  isTouched = false;
  knob.SetAnchoredPosition(originPosition);
  _touchedAxis = {};
  // Called last, so that a listener finds the knob at rest and `TouchedAxis` at zero.
  OnJSTouchEnd();
}

void JoyStickTouch::Update() {
  if (isTouched) return Report(OnJSTouchMove);
  const Vector2 position = Knob().AnchoredPosition();
  if (glm::length(position) > glm::length(originPosition)) {
    Knob().SetAnchoredPosition(position - TouchedAxis() * engine::Time::Delta() * resetSpeed);
  }
}

void JoyStickTouch::OnDisable() {
  // It would never hear of the release, and go on reporting once it is back.
  if (isTouched && selfTransform) OnPointerUp({});
}

canvas::RectTransform& JoyStickTouch::Knob() {
  if (!selfTransform) {
    selfTransform = &canvas::RectTransform::Of(Owner());
    // Must be read before `Follow` first moves the knob, or the circle would be centred on the
    // finger.
    originPosition = selfTransform->AnchoredPosition();
  }
  return *selfTransform;
}

Vector2 JoyStickTouch::WithinRadius(Vector2 displacement) const {
  return glm::length(displacement) >= radius ? Normalized(displacement) * radius : displacement;
}

void JoyStickTouch::Follow(const PointerEventData& eventData) {
  canvas::RectTransform& knob = Knob();
  const auto camera = eventData.pressEventCamera.Lock();
  if (const auto point = knob.ScreenToWorldPoint(eventData.position, camera.get())) {
    // Puts the knob under the finger, even outside the circle, so that its anchored position gives
    // the displacement in canvas units; the last line of this method pulls it back.
    GetTransform().SetPosition(*point);
  }
  _touchedAxis = knob.AnchoredPosition() - originPosition;
  knob.SetAnchoredPosition(originPosition + TouchedAxis());
}

void JoyStickTouch::Report(const Event<int, int>& event) const {
  const Vector2 axis = TouchedAxis();
  // The fraction goes before the scaling: 12.7 is sent as 12000, not 12700.
  event(TruncateToInt(std::trunc(axis.x) * 1000.0), TruncateToInt(std::trunc(axis.y) * 1000.0));
}

}  // namespace tamrik
