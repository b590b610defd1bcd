/*
 * Moves the content in two places: at once in OnDrag while a finger holds it, and in LateUpdate
 * when it coasts or a scrollbar was used. LateUpdate first applies the scrollbars, then measures
 * the limits, moves, and reports, so the bars and listeners get the frame's final position. While
 * a drag is held, Move only derives a velocity from the distance OnDrag has added up; that
 * velocity carries the content on after the release. The private helpers expect content to be set,
 * which their callers check first.
 */
#include "platform/canvas/controls/scroll_view.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/canvas/layout/layout_queue.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/time.h"

namespace tamrik::canvas {
namespace {

constexpr Axis bothAxes[] = {Horizontal, Vertical};

/// How fast, per second, the velocity comes to match that of the finger.
constexpr float velocityTracking = 15;

}  // namespace

Vector2 ScrollView::NormalizedPosition() {
  if (!content) return {};
  LayoutQueue::Flush();
  const Axes axes = MeasureAxes();
  const Vector2 position = content->AnchoredPosition();
  return {axes[Horizontal].Normalized(position.x), axes[Vertical].Normalized(position.y)};
}

void ScrollView::SetNormalizedPosition(Axis axis, float normalized) {
  if (!content) return;
  LayoutQueue::Flush();
  Vector2 position = content->AnchoredPosition();
  const float wanted = MeasureAxes()[axis].PositionAt(normalized);
  // Setting the position it already has leaves the velocity alone, so coasting goes on.
  if (std::exchange(position[axis], wanted) == wanted) return;
  content->SetAnchoredPosition(position);
  velocity[axis] = 0;
}

// A press stops coasting before it becomes a drag. Elastic content beyond an end still springs
// back, as no drag is held yet.
void ScrollView::OnInitializePotentialDrag(const PointerEventData&) { velocity = {}; }

void ScrollView::OnBeginDrag(const PointerEventData& event) {
  if (!content || !IsRunning()) return;
  const Vector2 position = content->AnchoredPosition();
  // The first delta counts from the press, so this starts at the pressed point and the first
  // OnDrag includes the way to the drag threshold.
  _drag = Drag{event.pointerId, event.position - event.delta, position, position};
}

void ScrollView::OnDrag(const PointerEventData& event) {
  if (!content || !_drag || _drag->pointerId != event.pointerId) return;
  const Vector2 before = content->AnchoredPosition();
  // Something else may have moved the content, as a looping list does. The drag goes on from there.
  if (before != _drag->shown) _drag->wanted = before;
  const Vector2 from = std::exchange(_drag->pointer, event.position);
  // Converting both points takes the parent's scale into account: under a scale of 2, ten pixels
  // are five units.
  const Vector2 step = BesideContent({event.position, 0}) - BesideContent({from, 0});

  const Axes axes = MeasureAxes();
  Vector2 position = before;
  // The unresisted position is added up apart from the shown one, so a finger that turns back
  // retraces its way. With a view of 400, 100 past the end shows 44, and 30 back from there shows
  // 70 * 400 / 870, about 32.
  for (const Axis axis : bothAxes) {
    if (Scrolls(axis))
      position[axis] = axes[axis].Dragged(_drag->wanted[axis] += step[axis], *this);
  }
  content->SetAnchoredPosition(position);
  _drag->shown = position;
  _drag->moved += position - before;
}

void ScrollView::OnEndDrag(const PointerEventData& event) {
  if (_drag && _drag->pointerId == event.pointerId) _drag.reset();
}

void ScrollView::OnDisable() {
  Element::OnDisable();
  // A drag left over would keep Move from coasting after the view is enabled again.
  _drag.reset();
  velocity = {};
}

void ScrollView::LateUpdate() {
  if (!content) return;
  for (const Axis axis : bothAxes) {
    const Ref<Scrollbar>& bar = ScrollbarOf(axis);
    // Report uses Show, which leaves this flag alone, so the view's own movement does not come
    // back as a change.
    if (bar && bar->TakeChange()) SetNormalizedPosition(axis, bar->Value());
  }
  LayoutQueue::Flush();
  const Axes axes = MeasureAxes();
  // Move divides by the seconds, so a frame of no length skips it but still reports.
  if (const float seconds = engine::Time::UnscaledDelta(); seconds > 0) Move(axes, seconds);
  Report(axes);
}

ScrollView::Axes ScrollView::MeasureAxes() const {
  RectTransform& view = viewport ? *viewport : GetRectTransform();
  Vector2 viewMin = view.GetRect().Min(), viewMax = view.GetRect().Max();
  // The usual case needs no trip through the world, whose rounding would look like movement.
  if (content->GetTransform().Parent() != &view.GetTransform()) {
    viewMin = BesideContent(view.GetTransform().TransformPoint({viewMin, 0}));
    viewMax = BesideContent(view.GetTransform().TransformPoint({viewMax, 0}));
  }
  const Rect area = content->GetRect();
  const Vector2 scale = content->GetTransform().LocalScale();
  // The content's near edge lies at position + anchor point + area.Min() * scale. Setting that
  // equal to the view's edge gives the limit. With a view from 0 to 400, content from 0 to 1000,
  // scale 1 and anchor point 0, highest is 0 and lowest is -600.
  const Vector2 highest = viewMin - area.Min() * scale - content->AnchorPoint();
  const Vector2 lowest = viewMax - area.Max() * scale - content->AnchorPoint();

  Axes axes;
  for (const Axis axis : bothAxes) {
    axes[axis] = {lowest[axis], highest[axis], viewMax[axis] - viewMin[axis]};
    if (lowest[axis] < highest[axis]) continue;
    // Content that is too short rests where its pivot meets the same point of the view.
    axes[axis].lowest = axes[axis].highest = axes[axis].PositionAt(content->Pivot()[axis]);
  }
  return axes;
}

Vector2 ScrollView::BesideContent(Vector3 world) const {
  const engine::Transform* parent = content->GetTransform().Parent();
  return parent ? parent->InverseTransformPoint(world) : world;
}

void ScrollView::Move(const Axes& axes, float seconds) {
  if (_drag) {
    const Vector2 fingerVelocity = std::exchange(_drag->moved, {}) / seconds;
    // At 60 frames a second the share is 0.25. A finger that pauses adds zeros, so the velocity
    // fades and the release does not fling.
    const float share = std::min(seconds * velocityTracking, 1.0f);
    velocity = inertia ? glm::mix(velocity, fingerVelocity, share) : Vector2(0);
    return;
  }
  Vector2 position = content->AnchoredPosition();
  for (const Axis axis : bothAxes) {
    if (!Scrolls(axis) || !std::isfinite(velocity[axis])) velocity[axis] = 0;
    if (Scrolls(axis)) axes[axis].Coast(position[axis], velocity[axis], seconds, *this);
  }
  content->SetAnchoredPosition(position);
}

void ScrollView::Report(const Axes& axes) {
  const Vector2 position = content->AnchoredPosition();
  Vector2 normalized(0);
  for (const Axis axis : bothAxes) {
    const ScrollAxis& range = axes[axis];
    normalized[axis] = range.Normalized(position[axis]);
    if (const Ref<Scrollbar>& bar = ScrollbarOf(axis)) {
      // A view of 400 with 600 left to scroll gives a handle of 0.4.
      bar->Show(normalized[axis], range.viewSize / (range.viewSize + range.highest - range.lowest));
    }
  }
  const std::pair now(position, axes);
  // Nothing has been reported at first, so the first report raises the event. Comparing the axes
  // too makes a resize count when the position stays.
  if (std::exchange(_reported, now) != now) onValueChanged(normalized);
}

}  // namespace tamrik::canvas
