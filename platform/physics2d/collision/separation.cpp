#include "platform/physics2d/collision/separation.h"

namespace tamrik::physics2d {
namespace {

NearestFeature AtVertex(const Convex& convex, int vertex, Vector2 point) {
  const Vector2 offset = point - convex.vertices[vertex];
  const Fixed distance = Length(offset);
  return {convex.vertices[vertex], distance > 0 ? offset / distance : Vector2{0, 1}, distance,
          vertex};
}

}  // namespace

Fixed GapToFace(const Convex& a, int face, const Convex& b, const Transform& bToA) {
  const Vector2 normalInB = bToA.rotation.Inverse() * a.normals[face];
  Fixed nearest = Dot(normalInB, b.vertices[0]);
  for (int i = 1; i < b.count; ++i) nearest = Min(nearest, Dot(normalInB, b.vertices[i]));
  return nearest + Dot(a.normals[face], bToA.position - a.vertices[face]);
}

FaceGap WidestGap(const Convex& a, const Convex& b, const Transform& bToA) {
  FaceGap widest;
  for (int face = 0; face < a.count; ++face) {
    const Fixed distance = GapToFace(a, face, b, bToA);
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
