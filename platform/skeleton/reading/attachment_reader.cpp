/*
 * Builds an attachment from its JSON, going as far as its kind needs. A point ends with its name
 * and kind, and shapes without an image end with their vertices. Regions and meshes also look up
 * their atlas region, through which the UVs of their shape are turned into UVs of the page. Linked
 * meshes get their shape from a parent that `_findParent` supplies, so that parent must have been
 * built before.
 */
#include "platform/skeleton/reading/attachment_reader.h"

#include "platform/base/text.h"

namespace tamrik::skeleton {
namespace {

using Kind = Attachment::Kind;

// "linkedmesh" is not among the choices, so it has to be caught first. An attachment without a
// type is a region.
Kind ReadKind(const JsonView& json) {
  if (AttachmentReader::IsLinkedMesh(json)) return Kind::Mesh;
  return json["type"].Choice<Kind>({"region", "mesh", "boundingbox", "path", "point", "clipping"});
}

// Would drop an odd last number; both callers check the count before.
std::vector<Vector2> InPairs(const std::vector<float>& numbers, float scale) {
  std::vector<Vector2> pairs;
  for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
    pairs.push_back(Vector2(numbers[i], numbers[i + 1]) * scale);
  }
  return pairs;
}

// These values stay unscaled, as `MakeQuad` scales the finished corners.
RegionPlacement ReadPlacement(const JsonView& json) {
  return {.position = json.Pair("x", "y"),
          .scale = json.Pair("scaleX", "scaleY", 1),
          .rotation = json["rotation"].Number(0),
          .size = json.Pair("width", "height", 32)};
}

/// The part of the placed rectangle that trimming has left of the image.
Shape MakeQuad(const RegionPlacement& placement, const AtlasRegion& region, float scale) {
  const Affine toBone =
      BonePose{placement.position, placement.rotation, placement.scale}.ToAffine();
  Shape quad{.vertexCount = 4, .triangles = {0, 1, 2, 2, 3, 0}};
  // The corners go from bottom left over top left and top right to bottom right, so the two
  // triangles share the diagonal from 0 to 2.
  for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    // Measured against the untrimmed image. With an original size of 100 x 50, an offset of (10,
    // 5) and a placed size of 200 x 100, the first corner is at (0.1, 0.1), which is (-80, -40)
    // from the centre, and its UV is (0.1, 0.9).
    const Vector2 fromBottomLeft = (region.offset + corner * region.size) / region.originalSize;
    quad.points.push_back(toBone((fromBottomLeft - 0.5f) * placement.size) * scale);
    quad.regionUVs.emplace_back(fromBottomLeft.x, 1 - fromBottomLeft.y);
  }
  return quad;
}

}  // namespace

bool AttachmentReader::IsLinkedMesh(const JsonView& json) {
  return ToLowerAscii(json["type"].Text("")) == "linkedmesh";
}

std::shared_ptr<const Attachment> AttachmentReader::Read(const JsonView& json, std::string name,
                                                         const std::string& path) const {
  auto attachment = std::make_shared<Attachment>();
  attachment->name = std::move(name);
  // Without `Required`, an absent attachment would pass for a region, the kind that a missing type
  // gives.
  attachment->kind = ReadKind(json.Required());
  if (attachment->kind == Kind::Point) return attachment;
  if (attachment->kind != Kind::Region && attachment->kind != Kind::Mesh) {
    // These kinds state their vertex count, whereas a mesh has it from its UVs.
    attachment->shape = std::make_shared<Shape>(ReadVertices(json, json["vertexCount"].Integer()));
    return attachment;
  }

  // A linked mesh needs a region of its own too, since it takes over only the shape of its parent.
  const int index = IndexOf(_atlas.regions, path);
  if (index == notFound) throw Error("the atlas has no region '{}'", path);
  const AtlasRegion& region = _atlas.regions[index];
  if (attachment->kind == Kind::Region) {
    attachment->placement = ReadPlacement(json);
    attachment->shape = std::make_shared<Shape>(MakeQuad(attachment->placement, region, _scale));
  } else {
    attachment->shape =
        IsLinkedMesh(json) ? LinkMesh(json) : std::make_shared<Shape>(ReadMesh(json));
  }
  attachment->color = json["color"].HexColor();
  attachment->page = region.page;
  // The shape keeps UVs relative to the region, so meshes that share it can each show another
  // image. The page UVs belong to the attachment.
  for (const Vector2 uv : attachment->shape->regionUVs)
    attachment->uvs.push_back(region.ToPage(uv));
  return attachment;
}

// The length of the list tells its two forms apart. Four vertices as plain points take 8 numbers,
// but with influences at least 20, as each vertex then needs five or more.
Shape AttachmentReader::ReadVertices(const JsonView& json, int vertexCount) const {
  const JsonView vertices = json["vertices"];
  Shape shape{.vertexCount = vertexCount, .VerticesCache = vertices.Numbers()};
  // In 64 bits, as doubling a large count from the document could overflow an `int`.
  if (std::ssize(shape.VerticesCache) == 2 * int64_t{vertexCount}) {
    shape.points = InPairs(shape.VerticesCache, _scale);
  } else {
    ReadInfluences(vertices, shape);
  }
  return shape;
}

// For each vertex: a count, and that many times a bone, x, y and a weight.
void AttachmentReader::ReadInfluences(const JsonView& vertices, Shape& shape) const {
  // For example, 1, 3, 10, 0, 1 is a vertex with one influence: bone 3, the point (10, 0) before
  // scaling, and the weight 1.
  const std::vector<float>& numbers = shape.VerticesCache;
  int vertex = 0;
  for (size_t next = 0; next < numbers.size(); ++vertex) {
    const int count = TruncateToInt(numbers[next++]);
    // Keeps the reads below within the list: with 8 numbers left, the count may be 2 at most.
    // Dividing what is left avoids a product that might overflow.
    if (count < 1 || static_cast<size_t>(count) > (numbers.size() - next) / 4) {
      vertices.Fail("cannot give vertex {} a bone count of {}", vertex, count);
    }
    for (int i = 0; i < count; ++i, next += 4) {
      const int bone = TruncateToInt(numbers[next]);
      if (bone < 0 || bone >= std::ssize(_data.bones)) {
        vertices.Fail("names bone {} of {}", bone, _data.bones.size());
      }
      // Each influence has its own point, so `points` and `influences` run in parallel and can be
      // longer than the vertex count.
      shape.points.push_back(Vector2(numbers[next + 1], numbers[next + 2]) * _scale);
      shape.influences.push_back({vertex, bone, numbers[next + 3]});
    }
  }
  // The list has no count of its own, so this catches both missing and surplus vertices.
  if (vertex != shape.vertexCount) {
    vertices.Fail("holds {} vertices instead of {}", vertex, shape.vertexCount);
  }
}

Shape AttachmentReader::ReadMesh(const JsonView& json) const {
  const std::vector<float> uvs = json["uvs"].Numbers();
  if (uvs.size() % 2 != 0) json["uvs"].Fail("must hold pairs of numbers");
  // The UVs set the vertex count, against which the vertices, triangles and hull are then checked.
  Shape shape = ReadVertices(json, static_cast<int>(uvs.size() / 2));
  shape.regionUVs = InPairs(uvs, 1);

  const JsonView triangles = json["triangles"];
  for (const float number : triangles.Numbers()) {
    const int vertex = TruncateToInt(number);
    if (vertex < 0 || vertex >= shape.vertexCount) {
      triangles.Fail("names vertex {} of {}", vertex, shape.vertexCount);
    }
    shape.triangles.push_back(vertex);
  }
  if (shape.triangles.size() % 3 != 0) triangles.Fail("must hold three vertices for each triangle");

  shape.hullVertexCount = json["hull"].Integer(0);
  if (shape.hullVertexCount < 0 || shape.hullVertexCount > shape.vertexCount) {
    json["hull"].Fail("counts {} vertices of {}", shape.hullVertexCount, shape.vertexCount);
  }
  return shape;
}

std::shared_ptr<const Shape> AttachmentReader::LinkMesh(const JsonView& json) const {
  const auto parent = _findParent(json);
  // A parent may itself be a linked mesh, since that has the kind `Mesh` as well.
  if (!parent || parent->kind != Kind::Mesh) {
    json["parent"].Fail("names the mesh '{}', which does not exist", json["parent"].Text());
  }
  // With "deform" the mesh holds the very `Shape` object of its parent. Otherwise it gets a copy,
  // equal in content but distinct by address.
  return json["deform"].Flag(true) ? parent->shape : std::make_shared<Shape>(*parent->shape);
}

}  // namespace tamrik::skeleton
