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

// The gap in front of a face is the least of Dot(normal, vertex) over the vertices of `b`, in its
// frame, plus the distance (m) of that frame's origin in front of the face. Where the faces come in
// pairs turned exactly against each other, as in a box or a segment, one pass over `b` serves a
// pair: the vertex nearest in front of one face is the farthest in front of the other, so the least
// of -Dot is minus the most of Dot.
FaceGap WidestGap(const Convex& a, const Convex& b, const Transform& bToA) {
  const Rotation toB = bToA.rotation.Inverse();
  FaceGap widest;
  const auto consider = [&](int face, Fixed nearest) {
    const Fixed distance = nearest + Dot(a.normals[face], bToA.position - a.vertices[face]);
    // Of faces at the same distance, the first.
    if (distance > widest.distance || (distance == widest.distance && face < widest.face)) {
      widest = {face, distance};
    }
  };
  const int half = a.count / 2;
  bool isPaired = a.count % 2 == 0;
  for (int face = 0; isPaired && face < half; ++face) {
    isPaired = a.normals[face + half] == -a.normals[face];
  }
  for (int face = 0; face < (isPaired ? half : a.count); ++face) {
    const Vector2 normalInB = toB * a.normals[face];
    Fixed least = Dot(normalInB, b.vertices[0]), most = least;
    for (int i = 1; i < b.count; ++i) {
      const Fixed along = Dot(normalInB, b.vertices[i]);
      least = Min(least, along);
      most = Max(most, along);
    }
    consider(face, least);
    if (isPaired) consider(face + half, -most);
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
