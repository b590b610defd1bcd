/*
 * Turns the needs of a group's children into sizes and positions, one axis per call.
 * `MeasureChildren` gathers the children that take part, and `Total` combines them into the
 * group's own extent, so an outer group can measure an inner one like any other source. `Arrange`
 * takes its room from the group's own rectangle, which therefore has to be sized beforehand. Along
 * the group's direction the children share that room; across it each is fitted on its own.
 */
#include "platform/canvas/layout/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/layout/layout_element.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik::canvas {
namespace {

bool IgnoresLayout(const engine::SceneObject& object) {
  const auto element = object.GetComponent<LayoutElement>();
  return element && element->IsRunning() && element->ignoreLayout;
}

}  // namespace

void LayoutGroup::Arrange(Axis axis) {
  const float room = GetRectTransform().GetRect().Size()[axis];
  const std::vector<Child> children = MeasureChildren(axis);
  axis == _direction ? ArrangeAlong(children, axis, room) : ArrangeAcross(children, axis, room);
}

void LayoutGroup::OnSettingsChanged() {
  LayoutQueue::MarkChanged(Owner());
  // A group that has stopped running no longer ties its children to its part, so marking the owner
  // doesn't reach them. Under an inactive owner they are inactive too, and marking them would do
  // nothing.
  if (IsRunning() || !Owner().ActiveInHierarchy()) return;
  // What was part of this group's layout is now on its own.
  for (const auto& child : GetTransform().Children()) LayoutQueue::MarkChanged(*child);
}

std::vector<LayoutGroup::Child> LayoutGroup::MeasureChildren(Axis axis) const {
  const bool expands = axis == Horizontal ? childForceExpandWidth : childForceExpandHeight;
  std::vector<Child> children;
  for (const auto& object : GetTransform().Children()) {
    if (!object->ActiveInHierarchy() || IgnoresLayout(*object)) continue;
    const auto rect = object->GetComponent<RectTransform>();
    if (!rect) continue;
    Extent extent = canvas::Measure(*object, axis);
    // Raises a weight of 0 to 1 but keeps a larger one, so a child with weight 3 still gets three
    // times the share.
    if (expands) extent.flexible = std::max(extent.flexible, 1.0f);
    children.push_back({rect.get(), extent});
  }
  return children;
}

Extent LayoutGroup::Total(const std::vector<Child>& children, Axis axis) const {
  const bool isAlong = axis == _direction;
  const auto total = [&](float Extent::*member, double extra) {
    double sum = 0;
    for (const Child& child : children) {
      // Along the direction the children stand in a row and their needs add up; across it they lie
      // side by side, so the neediest one decides.
      sum = isAlong ? sum + child.extent.*member : std::max<double>(sum, child.extent.*member);
    }
    return static_cast<float>(sum + extra);
  };
  const float gaps = isAlong && !children.empty() ? spacing * (children.size() - 1) : 0;
  const float fixed = BothPaddings(axis) + gaps;
  return {total(&Extent::min, fixed), total(&Extent::preferred, fixed),
          total(&Extent::flexible, 0)};
}

void LayoutGroup::ArrangeAlong(const std::vector<Child>& children, Axis axis, float room) const {
  const Extent total = Total(children, axis);
  const float wish = total.preferred - total.min;
  // Paddings and gaps are in both totals and cancel out in `wish`. With totals of 100 and 300 and
  // a room of 200, `granted` is 0.5, and a child asking for 20 to 60 gets 40. Without a wish there
  // is nothing to divide by.
  const float granted = wish > 0 ? std::clamp((room - total.min) / wish, 0.0f, 1.0f) : 0;
  const float spare = std::max(room - total.preferred, 0.0f);

  // A double, since a long list is millions of units long.
  double inset = LeadingPadding(axis);
  // Flexible children use up the spare room, so alignment has a say along this axis only when
  // there are none.
  if (total.flexible == 0) inset += spare * LeadingShare(childAlignment)[axis];
  for (const auto& [rect, extent] : children) {
    float size = std::lerp(extent.min, extent.preferred, granted);
    if (total.flexible > 0) size += spare * extent.flexible / total.flexible;
    rect->SetInsetAndSize(axis, inset, size);
    inset += static_cast<double>(size) + spacing;
  }
}

void LayoutGroup::ArrangeAcross(const std::vector<Child>& children, Axis axis, float room) const {
  const float inner = room - BothPaddings(axis);
  for (const auto& [rect, extent] : children) {
    const float wanted = extent.flexible > 0 ? inner : std::min(inner, extent.preferred);
    // The minimum holds even if it is more than the group has inside its paddings; `lead` is then
    // zero or negative and the child may stick out.
    const float size = std::max(wanted, extent.min);
    const float lead = (inner - size) * LeadingShare(childAlignment)[axis];
    rect->SetInsetAndSize(axis, LeadingPadding(axis) + lead, size);
  }
}

float LayoutGroup::LeadingPadding(Axis axis) const {
  return axis == Horizontal ? padding->left : padding->top;
}

float LayoutGroup::BothPaddings(Axis axis) const {
  return LeadingPadding(axis) + (axis == Horizontal ? padding->right : padding->bottom);
}

}  // namespace tamrik::canvas
