#pragma once

#include <functional>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/system.h"

namespace tamrik::engine {
class SceneObject;
}

namespace tamrik::render {
class Device;
}

namespace tamrik::canvas {

class Canvas;
class Graphic;

/// The running canvases, one over the other: it has them laid out, draws them, and finds what is
/// under a point.
class CanvasStack final : public engine::System {
 public:
  static CanvasStack& Get() { return engine::GetSystem<CanvasStack>(); }

  CanvasStack();
  ~CanvasStack() override;

  void Add(Canvas& canvas) { _canvases.push_back(&canvas); }
  void Remove(Canvas& canvas) { std::erase(_canvases, &canvas); }

  /// Fits the canvases to the screen and lays out what has changed. Every frame does.
  void Layout() override;

  /// The object of the topmost graphic that takes touches at that point, or null.
  std::shared_ptr<engine::SceneObject> Raycast(Vector2 screen) const;

 private:
  using Visit = std::function<void(Graphic&, Rect clip)>;

  void Paint(render::Device& device);
  /// From back to front.
  void ForEachGraphic(const Visit& visit) const;

  std::vector<Canvas*> _canvases;
};

}  // namespace tamrik::canvas
