#include "platform/render/world/gizmos.h"

#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/scene.h"

namespace tamrik::render {

void Gizmos::DrawLine(Vector3 from, Vector3 to) {
  if (enabled) _lines.push_back({from, to, color});
}

template <class Locate>
void Gizmos::DrawEdges(Locate cornerAt) {
  const auto locate = [&](int bits) {
    return cornerAt(Vector3(bits & 1, bits >> 1 & 1, bits >> 2));
  };
  for (int corner = 0; corner < 8; ++corner) {
    for (const int axis : {1, 2, 4}) {
      if (!(corner & axis)) DrawLine(locate(corner), locate(corner | axis));
    }
  }
}

void Gizmos::DrawWireCube(Vector3 center, Vector3 size) {
  DrawEdges([&](Vector3 side) { return center + (side - 0.5f) * size; });
}

void Gizmos::DrawFrustum(const engine::Camera& camera) {
  DrawEdges([&](Vector3 side) {
    const float distance = side.z > 0 ? camera.farClipPlane : camera.nearClipPlane;
    return camera.ViewportToWorldPoint({side.x, side.y, distance});
  });
}

std::vector<Gizmos::Line> Gizmos::Collect() {
  if (!enabled) return {};
  std::vector<Line> lines = _lines;
  for (const auto& object : engine::Scene::Current().ActiveObjects()) {
    object->Notify<GizmoDrawer>([](GizmoDrawer& drawer) { drawer.OnDrawGizmos(); });
  }
  std::swap(lines, _lines);
  return lines;
}

}  // namespace tamrik::render
