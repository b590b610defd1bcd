/*
 * Decides at the start of a drag whether this view scrolls or its ancestors get the events.
 * OnBeginDrag records the choice in routeToParent, OnDrag and OnEndDrag follow it, and OnEndDrag
 * clears it after passing on the last event.
 */
#include "runtime/ui/scroll_view_ex.h"

#include <cmath>

#include "platform/engine/scene/scene_object.h"

namespace tamrik {

using canvas::PointerEventData;

template <class Handler>
void ScrollViewEx::DoForParents(void (Handler::*action)(const PointerEventData&),
                                const PointerEventData& eventData) const {
  // Listed first: a handler may move or destroy objects.
  std::vector<std::shared_ptr<engine::SceneObject>> ancestors;
  // Starts above this object: a routed event sent to the view itself would be routed again without
  // end.
  for (const auto* parent = GetTransform().Parent(); parent; parent = parent->Parent()) {
    ancestors.push_back(Shared(parent->Owner()));
  }
  for (const auto& ancestor : ancestors) {
    ancestor->Notify<Handler>([&](Handler& handler) { (handler.*action)(eventData); });
  }
}

void ScrollViewEx::OnInitializePotentialDrag(const PointerEventData& eventData) {
  // The direction is not known yet, so both the ancestors and this view prepare for a drag.
  DoForParents(&InitializePotentialDragHandler::OnInitializePotentialDrag, eventData);
  ScrollView::OnInitializePotentialDrag(eventData);
}

void ScrollViewEx::OnBeginDrag(const PointerEventData& eventData) {
  const float across = std::abs(eventData.delta.x), upright = std::abs(eventData.delta.y);
  // In a view that scrolls only vertically, a delta of (8, 3) goes to the ancestors, while (3, 8)
  // and an even (5, 5) stay here.
  routeToParent = (!horizontal && across > upright) || (!vertical && across < upright);
  routeToParent ? DoForParents(&BeginDragHandler::OnBeginDrag, eventData)
                : ScrollView::OnBeginDrag(eventData);
}

void ScrollViewEx::OnDrag(const PointerEventData& eventData) {
  routeToParent ? DoForParents(&DragHandler::OnDrag, eventData) : ScrollView::OnDrag(eventData);
}

void ScrollViewEx::OnEndDrag(const PointerEventData& eventData) {
  routeToParent ? DoForParents(&EndDragHandler::OnEndDrag, eventData)
                : ScrollView::OnEndDrag(eventData);
  routeToParent = false;
}

}  // namespace tamrik
