#pragma once

#include "platform/canvas/rect_transform.h"

namespace tamrik::canvas {

/// The room that something asks for along one axis. Widths are settled before heights are asked
/// for.
struct Extent {
  float min = 0;
  float preferred = 0;
  float flexible = 0;  ///< its weight when room is left over
};

/// A component that says how much room its object needs.
class LayoutSource {
 public:
  /// A negative member leaves that to the object's other sources.
  virtual Extent Measure(Axis axis) = 0;
  /// Whether it holds over those that don't say so.
  virtual bool Overrides() const { return false; }

 protected:
  ~LayoutSource() = default;
};

/// A component that sizes its own object, or places its object's children.
class LayoutController {
 public:
  virtual bool PlacesChildren() const = 0;
  virtual void Arrange(Axis axis) = 0;

 protected:
  ~LayoutController() = default;
};

/// What the object's running sources ask for together. It never prefers less than its minimum.
Extent Measure(const engine::SceneObject& object, Axis axis);

}  // namespace tamrik::canvas
