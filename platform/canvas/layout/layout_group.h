#pragma once

#include <vector>

#include "platform/canvas/alignment.h"
#include "platform/canvas/element.h"
#include "platform/canvas/layout/layout.h"

namespace tamrik::canvas {

struct Padding {
  int left = 0, right = 0, top = 0, bottom = 0;

  bool operator==(const Padding&) const = default;
};

/// Sizes its object's active children and lines them up, from the left or from the top.
///
/// Each child gets its minimum. Further room takes all of them towards their preferred sizes at an
/// equal pace, and what is left then goes to the flexible ones by their weights.
class LayoutGroup : public Element, public LayoutSource, public LayoutController {
 public:
  Extent Measure(Axis axis) override { return Total(MeasureChildren(axis), axis); }
  bool PlacesChildren() const override { return true; }
  void Arrange(Axis axis) override;

  Setting<Padding> padding{this};
  Setting<float> spacing{this, 0};
  Setting<Alignment> childAlignment{this, Alignment::UpperLeft};
  /// Every child counts as flexible.
  Setting<bool> childForceExpandWidth{this, true}, childForceExpandHeight{this, true};

 protected:
  explicit LayoutGroup(Axis direction) : _direction(direction) {}

 private:
  struct Child {
    RectTransform* rect;
    Extent extent;
  };

  void OnSettingsChanged() override;
  void OnTransformChildrenChanged() override { OnSettingsChanged(); }

  std::vector<Child> MeasureChildren(Axis axis) const;
  Extent Total(const std::vector<Child>& children, Axis axis) const;
  void ArrangeAlong(const std::vector<Child>& children, Axis axis, float room) const;
  void ArrangeAcross(const std::vector<Child>& children, Axis axis, float room) const;
  float LeadingPadding(Axis axis) const;
  float BothPaddings(Axis axis) const;

  Axis _direction;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(Horizontal) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(Vertical) {}
};

}  // namespace tamrik::canvas
