/*
 * Keeps a value and a handle size, both from 0 to 1, and places the handle by them. Presses, drags
 * and scripts come through SetValue, which raises the event and sets the flag for TakeChange; a
 * scroll view uses Show, which does neither. ValueUnder is the inverse of PlaceHandle, so both
 * must use the same HandleShare.
 */
#include "platform/canvas/controls/scrollbar.h"

#include <algorithm>

#include "platform/engine/scene/scene_object.h"

namespace tamrik::canvas {
namespace {

// The comparison also turns NaN into 0.
float ToShare(float value) { return value > 0 ? std::min(value, 1.0f) : 0; }

}  // namespace

void Scrollbar::SetValue(float value) {
  if (ToShare(value) == _value) return;
  Show(value, _size);
  // A value set while the bar is not running is kept silently, and OnSettingsChanged places the
  // handle once it runs.
  if (!IsRunning()) return;
  _hasChanged = true;
  onValueChanged(_value);
}

void Scrollbar::Show(float value, float size) {
  if (ToShare(value) == _value && ToShare(size) == _size) return;
  _value = ToShare(value);
  _size = ToShare(size);
  PlaceHandle();
}

void Scrollbar::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  const auto under = ValueUnder(event);
  if (!under) return;
  const float share = HandleShare(*Track());
  // A difference in value times (1 - share) is a distance along the track. With a share of 0.2, a
  // value 0.1 away is 0.08 away, within the handle's half of 0.1.
  const bool isOnHandle = std::abs(_value - *under) * (1 - share) <= share / 2;
  _grip = isOnHandle ? _value - *under : 0;
  if (!isOnHandle) SetValue(*under);
}

void Scrollbar::OnDrag(const PointerEventData& event) {
  if (const auto under = ValueUnder(event)) SetValue(*under + _grip);
}

void Scrollbar::OnSettingsChanged() {
  Selectable::OnSettingsChanged();
  PlaceHandle();
}

RectTransform* Scrollbar::Track() const {
  const engine::Transform* parent = *handleRect ? (*handleRect)->GetTransform().Parent() : nullptr;
  return parent ? parent->Owner().GetComponent<RectTransform>().get() : nullptr;
}

float Scrollbar::HandleShare(RectTransform& track) const {
  constexpr float shortestHandle = 24;
  const float length = track.GetRect().Size()[GetAxis()];
  // On a track of 240, a size of 0.02 becomes 0.1. A track no longer than the minimum keeps the
  // plain size.
  return length > shortestHandle ? std::max(_size, shortestHandle / length) : _size;
}

std::optional<float> Scrollbar::ValueUnder(const PointerEventData& event) const {
  RectTransform* track = Track();
  const auto point =
      track && interactable ? track->ScreenToLocalPoint(event.position) : std::nullopt;
  if (!point) return std::nullopt;
  const float share = HandleShare(*track);
  // A handle that fills the track cannot slide, and the division below would be by zero.
  if (share >= 1) return std::nullopt;
  const Rect area = track->GetRect();
  return (((*point - area.Min()) / area.Size())[GetAxis()] - share / 2) / (1 - share);
}

void Scrollbar::PlaceHandle() {
  RectTransform* track = IsRunning() ? Track() : nullptr;
  if (!track) return;
  const float share = HandleShare(*track);
  Vector2 min(0), max(1);
  min[GetAxis()] = _value * (1 - share);
  max[GetAxis()] = min[GetAxis()] + share;
  (*handleRect)->Stretch(min, max);
}

}  // namespace tamrik::canvas
