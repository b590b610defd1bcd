#pragma once

#include <map>

#include "platform/base/object.h"
#include "platform/engine/system.h"

namespace tamrik::engine {
class SceneObject;
}

namespace tamrik::canvas {

/// The parts of the interface that have to be laid out again. A part is a chain of layout groups,
/// one directly within the other, with their children.
class LayoutQueue final : public engine::System {
 public:
  /// The object's size or needs have changed, or it has come or gone.
  static void MarkChanged(engine::SceneObject& object);

  /// Lays out what has changed now, for code that must know the outcome within the frame.
  static void Flush();

 private:
  void Layout() override;

  /// The parts' roots by depth and instance id: outer parts may resize the inner ones.
  std::map<std::pair<int, int>, Ref<engine::SceneObject>> _pending;
  const engine::SceneObject* _arranging = nullptr;
};

}  // namespace tamrik::canvas
