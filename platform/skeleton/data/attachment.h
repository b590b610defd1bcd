#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/data/atlas.h"

namespace tamrik::skeleton {

/// The vertices of an attachment. Deform keys belong to a shape, so the meshes that share one
/// deform alike.
struct Shape {
  /// One bone's pull on a vertex.
  struct Influence {
    int vertex;
    int bone;
    float weight;
  };

  int vertexCount = 0;
  /// A point for each vertex, in the slot's bone; when weighted, for each influence, in its bone.
  std::vector<Vector2> points{};
  /// Empty unless weighted.
  std::vector<Influence> influences{};
  std::vector<int> triangles{};
  /// Of each vertex in the untrimmed image, from its top left.
  std::vector<Vector2> regionUVs{};
  int hullVertexCount = 0;
  /// The "vertices" list exactly as it was read, before any scaling.
  std::vector<float> VerticesCache{};
};

/// Where a region attachment lies in its bone, as it was read, before any scaling.
struct RegionPlacement {
  Vector2 position{};
  Vector2 scale{1};
  float rotation = 0;
  Vector2 size{};
};

/// What a slot can show. A region is held as a mesh of four vertices; only these two are drawn.
struct Attachment {
  enum class Kind { Region, Mesh, BoundingBox, Path, Point, Clipping };

  std::string name;
  Kind kind = Kind::Region;
  std::shared_ptr<const Shape> shape;
  RegionPlacement placement;
  Color color;
  /// Null for the kinds that are not drawn.
  std::shared_ptr<const AtlasPage> page;
  /// Of each vertex on the page, from its top left.
  std::vector<Vector2> uvs;
};

}  // namespace tamrik::skeleton
