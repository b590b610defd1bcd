#pragma once

#include "platform/base/bounds.h"

namespace tamrik::engine {
class Camera;
}

namespace tamrik::quadtree {

/// What a camera sees at one moment.
class View {
 public:
  /// `ratio` widens the view in x and y, or below 1 narrows it. 0 or less counts as 1.
  View(const engine::Camera& camera, float ratio);

  /// False only if all of the box lies beyond one of the six planes, so some boxes that are not on
  /// the screen count as seen.
  bool Sees(const Bounds& box) const;

 private:
  Matrix4 _worldToClip;
  float _ratio;
};

}  // namespace tamrik::quadtree
