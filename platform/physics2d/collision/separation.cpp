#include "platform/physics2d/collision/separation.h"

#include <array>

namespace tamrik::physics2d {
namespace {

NearestFeature AtVertex(const Convex& convex, int vertex, Vector2 point) {
  const Vector2 offset = point - convex.vertices[vertex];
  const Fixed distance = Length(offset);
  return {convex.vertices[vertex], distance > 0 ? offset / distance : Vector2{0, 1}, distance,
          vertex};
}

}  // namespace

// The gap in front of a face is the least of Dot(normal, vertex) over the vertices of `b`, in its
// frame, plus the distance (m) of its origin in front of the face. The sums are compared at their
// whole width and rounded once. Where a face is turned exactly against an earlier one, as in a box
// or a segment, the same pass gives its gap too: the vertex nearest in front of one face is the
// farthest in front of the other, so the least of -Dot is minus the most of Dot.
FaceGap WidestGap(const Convex& a, const Convex& b, const Transform& bToA) {
  std::array<Fixed, Convex::maxVertices> nearest{};
  std::array<bool, Convex::maxVertices> isMeasured{};
  const int half = a.count % 2 == 0 ? a.count / 2 : a.count;
  for (int face = 0; face < a.count; ++face) {
    if (isMeasured[face]) continue;
    const Vector2 normalInB = bToA.rotation.Inverse() * a.normals[face];
    Product least = Product(normalInB.x, b.vertices[0].x) + Product(normalInB.y, b.vertices[0].y);
    Product most = least;
    for (int i = 1; i < b.count; ++i) {
      const Product along =
          Product(normalInB.x, b.vertices[i].x) + Product(normalInB.y, b.vertices[i].y);
      if (along < least) least = along;
      if (most < along) most = along;
    }
    nearest[face] = least.Rounded();
    const int opposite = face + half;
    if (opposite < a.count && a.normals[opposite] == -a.normals[face]) {
      nearest[opposite] = (-most).Rounded();
      isMeasured[opposite] = true;
    }
  }

  FaceGap widest;
  for (int face = 0; face < a.count; ++face) {
    const Fixed distance = nearest[face] + Dot(a.normals[face], bToA.position - a.vertices[face]);
    if (distance > widest.distance) widest = {face, distance};
  }
  return widest;
}

NearestFeature FindNearest(const Convex& convex, Vector2 point) {
  if (convex.IsPoint()) return AtVertex(convex, 0, point);

  FaceGap widest;
  for (int face = 0; face < convex.count; ++face) {
    const Fixed distance = Dot(convex.normals[face], point - convex.vertices[face]);
    if (distance > widest.distance) widest = {face, distance};
  }
  const int first = widest.face, second = convex.Next(first);
  if (widest.distance > 0 || convex.IsSegment()) {
    const Vector2 along = Perpendicular(convex.normals[first]);
    if (Dot(point - convex.vertices[first], along) < 0) return AtVertex(convex, first, point);
    if (Dot(point - convex.vertices[second], along) > 0) return AtVertex(convex, second, point);
  }
  return {convex.vertices[first], convex.normals[first], widest.distance};
}

Separation Separate(const Convex& a, const Transform& placeA, const Convex& b,
                    const Transform& placeB) {
  const Fixed radii = a.radius + b.radius;
  if (b.IsPoint()) {
    const NearestFeature nearest = FindNearest(a, placeA.ToLocal(placeB * b.vertices[0]));
    return {placeA.rotation * nearest.normal, nearest.distance - radii};
  }
  const FaceGap ofA = WidestGap(a, b, placeA.ToLocal(placeB));
  const FaceGap ofB = WidestGap(b, a, placeB.ToLocal(placeA));
  if (ofA.distance >= ofB.distance) {
    return {placeA.rotation * a.normals[ofA.face], ofA.distance - radii};
  }
  return {placeB.rotation * -b.normals[ofB.face], ofB.distance - radii};
}

}  // namespace tamrik::physics2d
