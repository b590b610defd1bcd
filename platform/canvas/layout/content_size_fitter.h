#pragma once

#include "platform/canvas/element.h"
#include "platform/canvas/layout/layout.h"
#include "platform/canvas/layout/layout_queue.h"

namespace tamrik::canvas {

/// Gives its object the size that it prefers, as the content of a scroll view needs.
class ContentSizeFitter final : public Element, public LayoutController {
 public:
  bool PlacesChildren() const override { return false; }
  void Arrange(Axis axis) override {
    if (axis == Horizontal ? fitWidth : fitHeight) {
      GetRectTransform().SetSize(axis, Measure(Owner(), axis).preferred);
    }
  }

  Setting<bool> fitWidth{this, false}, fitHeight{this, false};

 private:
  void OnSettingsChanged() override { LayoutQueue::MarkChanged(Owner()); }
};

}  // namespace tamrik::canvas
