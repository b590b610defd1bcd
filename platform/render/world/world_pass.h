#pragma once

#include <vector>

#include "platform/render/device/device.h"
#include "platform/render/world/mesh.h"

namespace tamrik::engine {
class Camera;
}

namespace tamrik::render {

/// Collects what a camera sees and draws it back to front. With no depth buffer, that order is all
/// that hides one thing behind another: by sorting layer, then sorting order, then distance.
class WorldPass {
 public:
  /// Keeps its storage from the last pass.
  void Begin(const engine::Camera& camera, Vector2 targetSize);

  /// For what is added next.
  void SetSorting(int layer, int order) { _sorting = {layer, order}; }

  /// Sorted face by face, each by its farthest corner. Faces that look away are left out.
  void AddMesh(const Mesh& mesh, const Matrix4& toWorld, const Brush& brush, Color color, bool lit);

  /// Begins something flat, such as a sprite. Its triangles are seen from both sides, keep their
  /// order, and are sorted together by the distance of its origin.
  void BeginFlat(const Matrix4& toWorld);
  void AddTriangle(const Brush& brush, Triangle triangle);

  void Draw(Device& device);
  /// At once, over everything.
  void DrawLine(Device& device, Vector3 from, Vector3 to, Color color) const;

 private:
  struct Piece {
    Brush brush;
    Triangle onTarget;
  };
  struct Run {
    std::pair<int, int> sorting;
    float distance;
    size_t begin, end;  ///< in `_pieces`
  };

  void BeginRun(float distance);
  void AddPieces(const Brush& brush, const Triangle& inView);
  Vector3 Project(Vector3 inView) const;

  Matrix4 _worldToView{1}, _projection{1}, _flatToView{1};
  Vector2 _targetSize{};
  float _near = 0, _far = 0;
  bool _orthographic = false;
  std::pair<int, int> _sorting;
  std::vector<Piece> _pieces;
  std::vector<Run> _runs;
};

}  // namespace tamrik::render
