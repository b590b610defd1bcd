/*
 * Turns two round shapes, or a box and a round shape, into contact points and a normal leading
 * from the first shape to the second. Both entry points find where the core comes closest and
 * return an empty manifold if the gap exceeds the margin. A capsule lying along a surface can get
 * two points, so that it rests steadily. When a core touches the box, the closest points give no
 * direction, and the normal comes from comparing depths instead.
 */
#include "platform/physics3d/collision/pairings.h"

namespace tamrik::physics3d {
namespace {

// Closer than this, two points give no trustworthy direction.
constexpr Fixed tinyDistance = 0.0001_fx;

// Directions within about three degrees of each other count as the same. A capsule that lies that
// flat gets two points, or it would rock on one.
constexpr Fixed alignedCosine = 0.9985_fx;

Vector3 NearestInBox(const Vector3& halfSize, const Vector3& point) {
  return Max(-halfSize, Min(point, halfSize));
}

/// The distance to a box is convex along a segment, so bisect on the sign of its slope.
Vector3 NearestToBox(const Vector3& halfSize, const Segment& segment) {
  Fixed low = -segment.halfLength, high = segment.halfLength;
  for (int round = 0; round < 32 && high - low > tinyDistance / 8; ++round) {
    const Fixed middle = (low + high) / 2;
    const Vector3 point = segment.At(middle);
    // Positive if moving on along the core leads away from the box, so the minimum lies below the
    // middle. It is also zero where the point is inside the box, and the search then ends there.
    const Fixed slope = Dot(point - NearestInBox(halfSize, point), segment.direction);
    if (slope == 0) return point;
    (slope > 0 ? high : low) = middle;
  }
  return segment.At((low + high) / 2);
}

/// The ends of the part of the core that lies over the face; none if no part does.
Manifold AgainstFace(const Vector3& halfSize, int axis, Fixed side, const Round& round,
                     Fixed margin) {
  const Segment& core = round.core;
  Fixed low = -core.halfLength, high = core.halfLength;
  for (const int other : {AxisAfter(axis, 1), AxisAfter(axis, 2)}) {
    const Fixed slope = core.direction[other], start = core.center[other];
    if (Abs(slope) > tinyDistance) {
      // Where the core crosses the two side planes. For a half size of 1, a start of 0.5 and a
      // slope of 0.5 these are -3 and 1, so a core of half length 2 keeps -2 to 1. A negative
      // slope swaps them, hence Min and Max below.
      const Fixed a = (-halfSize[other] - start) / slope, b = (halfSize[other] - start) / slope;
      low = Max(low, Min(a, b));
      high = Min(high, Max(a, b));
    } else if (Abs(start) > halfSize[other]) {
      return {};
    }
  }
  if (low > high) return {};

  Manifold manifold{AxisToward(axis, side), {}};
  for (const Fixed along : {low, high}) {
    const Vector3 onRound = core.At(along) - manifold.normal * round.radius;
    const Fixed gap = Dot(onRound, manifold.normal) - halfSize[axis];
    // A negative gap is depth and always passes. Taking the gap off again puts the box's point on
    // the plane of the face.
    if (gap <= margin) manifold.points.Add({onRound - manifold.normal * gap, onRound});
    if (high - low < tinyDistance) break;
  }
  return manifold;
}

Manifold AtOnePoint(const Vector3& normal, const Vector3& onFirst, const Vector3& onSecond) {
  Manifold manifold{normal, {}};
  manifold.points.Add({onFirst, onSecond});
  return manifold;
}

/// For a core that reaches into the box: takes the shortest way out.
Manifold FromInside(const Vector3& halfSize, const Round& round, Fixed margin) {
  const Segment& core = round.core;
  // For a half size of 1, a centre at 0.8, a direction of 0.6 and a half length of 0.5, this is
  // 0.8 - 0.3 - 1 = -0.5. The largest gap is the shallowest way out.
  const Vector3 faceGaps = Abs(core.center) - Abs(core.direction) * core.halfLength - halfSize;
  const int face = LargestAxis(faceGaps);
  Manifold best = AgainstFace(halfSize, face, core.center[face], round, margin);
  if (core.halfLength == 0) return best;

  // An edge must beat the face by this much, since it yields just one point where the face can
  // yield two.
  Fixed bestGap = faceGaps[face] + 0.01_fx;
  for (int axis = 0; axis < 3; ++axis) {
    if (Abs(core.direction[axis]) > alignedCosine) continue;
    Vector3 normal = Normalized(Cross(AxisToward(axis, 1), core.direction));
    if (Dot(normal, core.center) < 0) normal = -normal;
    // The normal is at right angles to the core, so the centre speaks for its whole length.
    const Fixed gap = Dot(normal, core.center) - Dot(Abs(normal), halfSize);
    if (gap <= bestGap) continue;

    const auto [onBox, onCore] = ClosestPoints(FurthestEdge(halfSize, axis, normal), core);
    best = AtOnePoint(normal, onBox, onCore - normal * round.radius);
    bestGap = gap;
  }
  return best;
}

/// For cores that cross or coincide.
Vector3 AnyWayApart(const Segment& first, const Segment& second) {
  const Vector3 across = Cross(first.direction, second.direction);
  if (Length(across) > tinyDistance) return Normalized(across);
  return first.halfLength == 0 && second.halfLength == 0 ? first.direction
                                                         : Perpendicular(first.direction);
}

}  // namespace

Manifold CollideRounds(const Round& first, const Round& second, Fixed margin) {
  const Segment &a = first.core, &b = second.core;
  const auto [onA, onB] = ClosestPoints(a, b);
  const Fixed distance = Length(onB - onA);
  if (distance - first.radius - second.radius > margin) return {};

  Manifold manifold{distance > tinyDistance ? (onB - onA) / distance : AnyWayApart(a, b), {}};
  const auto add = [&](const Vector3& coreA, const Vector3& coreB) {
    manifold.points.Add(
        {coreA + manifold.normal * first.radius, coreB - manifold.normal * second.radius});
  };

  // Both ends of the second core, projected onto the first and limited to it. With half lengths of
  // 1 and a shift of 3 along the shared direction both give 1, so the cores meet end to end and
  // one point is enough.
  const Fixed from = a.Nearest(b.At(-b.halfLength)), to = a.Nearest(b.At(b.halfLength));
  if (Abs(Dot(a.direction, b.direction)) > alignedCosine && Abs(to - from) > tinyDistance) {
    for (const Fixed along : {from, to}) add(a.At(along), b.At(b.Nearest(a.At(along))));
  } else {
    add(onA, onB);
  }
  return manifold;
}

Manifold CollideBoxAndRound(const Vector3& halfSize, const Round& round, Fixed margin) {
  const Vector3 onCore = NearestToBox(halfSize, round.core);
  const Vector3 onBox = NearestInBox(halfSize, onCore);
  const Fixed distance = Length(onCore - onBox);
  if (distance - round.radius > margin) return {};

  Manifold manifold;
  if (distance <= tinyDistance) {
    manifold = FromInside(halfSize, round, margin);
    if (!manifold.points.IsEmpty()) return manifold;
  }

  const Vector3 normal = Normalized(onCore - onBox);
  const int face = LargestAxis(Abs(normal));
  // If the core lies flat but beyond the face's edges, the clipping leaves nothing and the single
  // closest point is used.
  if (Abs(normal[face]) > alignedCosine && round.core.halfLength > 0) {
    manifold = AgainstFace(halfSize, face, normal[face], round, margin);
    if (!manifold.points.IsEmpty()) return manifold;
  }
  return AtOnePoint(normal, onBox, onCore - normal * round.radius);
}

}  // namespace tamrik::physics3d
