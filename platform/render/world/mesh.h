#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/object.h"
#include "platform/render/vertex.h"

namespace tamrik::render {

/// Triangles that are seen from the side where their corners run clockwise. Each shape is centred
/// on the origin.
class Mesh : public Object {
 public:
  /// By default a unit cube.
  static std::shared_ptr<Mesh> Box(std::optional<Vector3> size = {});
  /// By default of radius 0.5.
  static std::shared_ptr<Mesh> Sphere(std::optional<float> radius = {});
  /// Along y; the height, by default 2, includes both caps.
  static std::shared_ptr<Mesh> Capsule(std::optional<float> radius = {},
                                       std::optional<float> height = {});
  /// In the x-y plane, seen from negative z; by default a unit square.
  static std::shared_ptr<Mesh> Quad(std::optional<Vector2> size = {});

  /// Becomes the "Box", "Sphere", "Capsule" or "Quad" of the default size.
  void SetShape(const std::string& shape);

  const std::vector<Triangle>& Triangles() const { return _triangles; }

 private:
  /// The corners in clockwise order.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void AddFace(Vector3 center, Vector3 toRight, Vector3 toTop);

  std::vector<Triangle> _triangles;
};

}  // namespace tamrik::render
