#pragma once

#include "platform/canvas/element.h"
#include "platform/canvas/layout/layout.h"
#include "platform/canvas/layout/layout_queue.h"

namespace tamrik::canvas {

/// States the room its object needs. What is left negative stays as the object's content asks.
class LayoutElement final : public Element, public LayoutSource {
 public:
  Extent Measure(Axis axis) override {
    return axis == Horizontal ? Extent{minWidth, preferredWidth, flexibleWidth}
                              : Extent{minHeight, preferredHeight, flexibleHeight};
  }
  bool Overrides() const override { return true; }

  Setting<float> minWidth{this, -1}, minHeight{this, -1};
  Setting<float> preferredWidth{this, -1}, preferredHeight{this, -1};
  Setting<float> flexibleWidth{this, -1}, flexibleHeight{this, -1};
  /// The group that it is in leaves it alone.
  Setting<bool> ignoreLayout{this, false};

 private:
  void OnSettingsChanged() override { LayoutQueue::MarkChanged(Owner()); }
};

}  // namespace tamrik::canvas
