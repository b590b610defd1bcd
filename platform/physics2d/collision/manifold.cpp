#include "platform/physics2d/collision/manifold.h"

#include <utility>

#include "platform/physics2d/collision/separation.h"

namespace tamrik::physics2d {
namespace {

using Type = Features::Type;

/// Whether a neighbouring segment is in the way of pushing along `normal` from that end. Such a
/// push would catch a body on the join.
bool IsShielded(const Convex& segment, int end, Vector2 normal) {
  constexpr Fixed tolerance = 0.01_fx;
  return segment.IsSegment() && segment.neighbours[end] &&
         Dot(*segment.neighbours[end], normal) > tolerance;
}

Manifold TouchPoint(const Convex& a, const Convex& b, const Transform& bToA) {
  const NearestFeature nearest = FindNearest(a, bToA * b.vertices[0]);
  if (nearest.distance > a.radius + b.radius) return {};
  const bool atVertex = nearest.vertex != none;
  if (atVertex && IsShielded(a, nearest.vertex, nearest.normal)) return {};
  return {
      .type = atVertex ? Manifold::Type::Points : Manifold::Type::FaceA,
      .pointCount = 1,
      .localNormal = nearest.normal,
      .localPoint = nearest.anchor,
      .points = {ManifoldPoint{
          .features = {}, .localPoint = b.vertices[0], .normalImpulse = {}, .tangentImpulse = {}}}};
}

int MostOpposedFace(const Convex& convex, Vector2 normal) {
  int best = 0;
  Fixed least = Fixed::Largest();
  for (int face = 0; face < convex.count; ++face) {
    const Fixed agreement = Dot(convex.normals[face], normal);
    if (agreement < least) best = face, least = agreement;
  }
  return best;
}

/// Cuts off what lies beyond `corner` in the direction `outward`. False if nothing is left.
bool Clip(std::array<ManifoldPoint, 2>& ends, Vector2 corner, Vector2 outward, Features atCut) {
  const Fixed first = Dot(ends[0].localPoint - corner, outward);
  const Fixed second = Dot(ends[1].localPoint - corner, outward);
  if (first > 0 && second > 0) return false;
  if (first > 0 || second > 0) {
    const Vector2 span = ends[1].localPoint - ends[0].localPoint;
    ends[first > 0 ? 0 : 1] = {
        atCut, ends[0].localPoint + span * (first / (first - second)), {}, {}};
  }
  return true;
}

/// Clips the most opposed face of `b` to the width of that face of `a`, working in the frame of
/// `b`.
Manifold TouchFace(const Convex& a, int face, const Convex& b, const Transform& aToB) {
  const Vector2 normal = aToB.rotation * a.normals[face];
  const Vector2 along = Perpendicular(normal);
  const uint8_t from = face, to = a.Next(face);
  const uint8_t opposed = MostOpposedFace(b, normal), opposedEnd = b.Next(opposed);
  const Vector2 start = aToB * a.vertices[from];

  std::array<ManifoldPoint, 2> ends{
      ManifoldPoint{{from, opposed, Type::Face, Type::Vertex}, b.vertices[opposed], {}, {}},
      ManifoldPoint{{from, opposedEnd, Type::Face, Type::Vertex}, b.vertices[opposedEnd], {}, {}}};
  // The sides stand a skin's width out, or equal faces would flicker between cut and uncut.
  const Vector2 margin = along * a.radius;
  if (!Clip(ends, start - margin, -along, {from, opposed, Type::Vertex, Type::Face}) ||
      !Clip(ends, aToB * a.vertices[to] + margin, along, {to, opposed, Type::Vertex, Type::Face})) {
    return {};
  }

  Manifold manifold{Manifold::Type::FaceA, 0, a.normals[face], a.vertices[face], {}};
  for (const ManifoldPoint& end : ends) {
    if (Dot(end.localPoint - start, normal) > a.radius + b.radius) continue;
    manifold.points[manifold.pointCount++] = end;
  }
  return manifold;
}

Manifold WithSidesSwapped(Manifold manifold) {
  manifold.type = Manifold::Type::FaceB;
  for (ManifoldPoint& point : manifold.points) {
    std::swap(point.features.indexA, point.features.indexB);
    std::swap(point.features.typeA, point.features.typeB);
  }
  return manifold;
}

/// Whether `normal` pushes off an end of the segment that a neighbour covers.
bool CatchesOnJoin(const Convex& segment, Vector2 normal) {
  if (!segment.IsSegment()) return false;
  const int end = Dot(normal, segment.vertices[1] - segment.vertices[0]) > 0 ? 1 : 0;
  return IsShielded(segment, end, normal);
}

}  // namespace

Manifold Manifold::Between(const Convex& a, const Transform& placeA, const Convex& b,
                           const Transform& placeB) {
  const Transform bToA = placeA.ToLocal(placeB);
  if (b.IsPoint()) return TouchPoint(a, b, bToA);

  const Fixed radii = a.radius + b.radius;
  const FaceGap ofA = WidestGap(a, b, bToA);
  if (ofA.distance > radii) return {};
  const Transform aToB = placeB.ToLocal(placeA);
  const FaceGap ofB = WidestGap(b, a, aToB);
  if (ofB.distance > radii) return {};

  // A tie goes to A, so that the choice is the same from step to step.
  constexpr Fixed preference = slop / 10;
  if (ofB.distance > ofA.distance + preference &&
      !CatchesOnJoin(a, bToA.rotation * -b.normals[ofB.face])) {
    return WithSidesSwapped(TouchFace(b, ofB.face, a, bToA));
  }
  return TouchFace(a, ofA.face, b, aToB);
}

void Manifold::InheritImpulses(const Manifold& earlier) {
  for (int i = 0; i < pointCount; ++i) {
    for (int j = 0; j < earlier.pointCount; ++j) {
      if (points[i].features != earlier.points[j].features) continue;
      points[i].normalImpulse = earlier.points[j].normalImpulse;
      points[i].tangentImpulse = earlier.points[j].tangentImpulse;
    }
  }
}

WorldPoint Manifold::Locate(int point, const Transform& placeA, Fixed radiusA,
                            const Transform& placeB, Fixed radiusB) const {
  const bool ofB = type == Type::FaceB;
  const Transform& holder = ofB ? placeB : placeA;
  const Vector2 tip = (ofB ? placeA : placeB) * points[point].localPoint;
  const Vector2 offset = tip - holder * localPoint;
  const Vector2 normal = type == Type::Points && offset != Vector2()
                             ? Normalized(offset)
                             : holder.rotation * localNormal;
  const Fixed separation = Dot(offset, normal) - radiusA - radiusB;
  const Fixed tipToMiddle = (ofB ? radiusA : radiusB) + separation / 2;
  return {tip - normal * tipToMiddle, ofB ? -normal : normal, separation};
}

}  // namespace tamrik::physics2d
