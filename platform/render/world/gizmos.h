#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/engine/system.h"

namespace tamrik::engine {
class Camera;
}

namespace tamrik::render {

/// A component that shows its workings with `Gizmos`.
class GizmoDrawer {
 public:
  /// Whenever a camera draws while gizmos are enabled.
  virtual void OnDrawGizmos() = 0;

 protected:
  ~GizmoDrawer() = default;
};

/// Lines in the world for a developer to look at, drawn over what the cameras see. They last for
/// the frame in which they are asked for, and are dropped unless gizmos are enabled.
class Gizmos final : public engine::System {
 public:
  struct Line {
    Vector3 from, to;
    Color color;
  };

  static Gizmos& Get() { return engine::GetSystem<Gizmos>(); }

  void DrawLine(Vector3 from, Vector3 to);
  void DrawWireCube(Vector3 center, Vector3 size);
  /// From its near plane to its far one.
  void DrawFrustum(const engine::Camera& camera);

  /// This frame's lines so far, and those that the running `GizmoDrawer`s now add.
  std::vector<Line> Collect();

  bool enabled = false;
  Color color;  ///< of the next lines

 private:
  void BeginFrame() override { _lines.clear(); }

  /// `cornerAt` is given 0 or 1 along each axis.
  template <class Locate>
  void DrawEdges(Locate cornerAt);

  std::vector<Line> _lines;
};

}  // namespace tamrik::render
