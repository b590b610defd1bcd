#include <algorithm>
#include <optional>

#include "platform/physics3d/collision/pairings.h"

namespace tamrik::physics3d {
namespace {

// By how much another axis must win. Without it, a box at rest would flicker between two of them.
constexpr Fixed axisTolerance = 0.005_fx;

// A corner may overhang a face by this much unclipped, so stacked boxes keep their four corners.
constexpr Fixed clipTolerance = 0.005_fx;

// An edge axis this close to the best face axis is that face, slightly tilted.
constexpr Fixed faceLikeCosine = 0.995_fx;

using Polygon = ShortList<Vector3, 8>;

struct EdgeAxis {
  int firstAxis, secondAxis;
  Vector3 normal;
  Fixed gap;
};

/// Keeps the part whose coordinate on `axis`, times `side`, is at most `limit`.
void Clip(Polygon& polygon, int axis, int side, Fixed limit) {
  const auto excess = [&](const Vector3& p) { return (side > 0 ? p[axis] : -p[axis]) - limit; };
  const auto overhangs = [&](const Vector3& corner) { return excess(corner) > clipTolerance; };
  if (std::none_of(polygon.begin(), polygon.end(), overhangs)) return;

  Polygon kept;
  Vector3 from = polygon[polygon.Size() - 1];
  for (const Vector3& to : polygon) {
    const Fixed before = excess(from), after = excess(to);
    if ((before > 0) != (after > 0)) kept.Add(from + (to - from) * (before / (before - after)));
    if (after <= 0) kept.Add(to);
    from = to;
  }
  polygon = kept;
}

/// The face of the box at `pose` that looks most against `normal`.
Polygon FaceAgainst(const Vector3& halfSize, const Pose& pose, const Vector3& normal) {
  const Vector3 own = pose.orientation.TransposedTimes(normal);
  const int axis = LargestAxis(Abs(own));
  const auto arm = [&](int along) { return pose.orientation.Column(along) * halfSize[along]; };
  const Vector3 center = pose.position + (own[axis] > 0 ? -arm(axis) : arm(axis));
  const Vector3 u = arm((axis + 1) % 3), v = arm((axis + 2) % 3);

  Polygon face;
  for (const Vector3& corner : {u + v, v - u, -u - v, u - v}) face.Add(center + corner);
  return face;
}

/// Four corners that span much of the polygon, starting from a deepest one.
Polygon Reduced(const Polygon& polygon, const Vector3& normal) {
  const auto best = [&](auto score) {
    return *std::max_element(polygon.begin(), polygon.end(),
                             [&](const auto& a, const auto& b) { return score(a) < score(b); });
  };
  // The slight lean decides between corners that are equally deep, the same way at every step.
  const Vector3 down = Vector3{0.013_fx, 0.007_fx, 0.003_fx} - normal;
  const Vector3 first = best([&](const Vector3& p) { return Dot(p, down); });
  const Vector3 opposite = best([&](const Vector3& p) { return LengthSquared(p - first); });
  const Vector3 across = Cross(normal, opposite - first);

  Polygon corners;
  corners.Add(first);
  corners.Add(opposite);
  for (const Vector3& side : {across, -across}) {
    const Vector3 corner = best([&](const Vector3& p) { return Dot(p - first, side); });
    if (corner != first && corner != opposite) corners.Add(corner);
  }
  return corners;
}

/// With a face of the box at the origin as the reference.
Manifold OnFace(const Vector3& halfSize, int axis, const Vector3& otherHalfSize,
                const Pose& otherPose, Fixed margin) {
  Manifold manifold{AxisToward(axis, otherPose.position[axis]), {}};
  const auto gapAt = [&](const Vector3& p) { return Dot(p, manifold.normal) - halfSize[axis]; };

  Polygon face = FaceAgainst(otherHalfSize, otherPose, manifold.normal);
  for (const int along : {(axis + 1) % 3, (axis + 2) % 3}) {
    Clip(face, along, 1, halfSize[along]);
    Clip(face, along, -1, halfSize[along]);
  }

  Polygon near;
  for (const Vector3& corner : face) {
    if (gapAt(corner) <= margin) near.Add(corner);
  }
  if (near.Size() > Manifold::capacity) near = Reduced(near, manifold.normal);
  for (const Vector3& corner : near) {
    manifold.points.Add({corner - manifold.normal * gapAt(corner), corner});
  }
  return manifold;
}

/// The axis across an edge of each box that parts them most, if it beats `gapToBeat`.
std::optional<EdgeAxis> BestEdgeAxis(const Vector3& firstHalfSize, const Vector3& secondHalfSize,
                                     const Pose& pose, Fixed gapToBeat) {
  const Matrix3& turn = pose.orientation;
  const Matrix3 spread = Abs(turn);
  std::optional<EdgeAxis> best;
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      Vector3 across;
      across[i1] = -turn.Row(i2)[j];
      across[i2] = turn.Row(i1)[j];
      const Fixed lengthSquared = LengthSquared(across);
      if (lengthSquared < 0.0001_fx) continue;

      // All times the length of `across`, which saves most of the roots.
      const Fixed offset = Dot(across, pose.position);
      const Fixed gap = Abs(offset) - Dot(Abs(across), firstHalfSize) -
                        secondHalfSize[j1] * spread.Row(i)[j2] -
                        secondHalfSize[j2] * spread.Row(i)[j1];
      if (gap * Abs(gap) <= gapToBeat * Abs(gapToBeat) * lengthSquared) continue;

      const Fixed length = Length(across);
      gapToBeat = gap / length;
      best = {i, j, (offset < 0 ? -across : across) / length, gapToBeat};
    }
  }
  return best;
}

Manifold OnEdges(const Vector3& firstHalfSize, const Vector3& secondHalfSize, const Pose& pose,
                 const EdgeAxis& axis) {
  const Segment own =
      FurthestEdge(secondHalfSize, axis.secondAxis, pose.orientation.TransposedTimes(-axis.normal));
  const auto [onFirst, onSecond] =
      ClosestPoints(FurthestEdge(firstHalfSize, axis.firstAxis, axis.normal),
                    {pose.ToWorld(own.center), pose.orientation * own.direction, own.halfLength});
  Manifold manifold{axis.normal, {}};
  manifold.points.Add({onFirst, onSecond});
  return manifold;
}

}  // namespace

// By separating axes: the six face normals and the nine directions across an edge of each box.
Manifold CollideBoxes(const Vector3& firstHalfSize, const Vector3& secondHalfSize,
                      const Pose& secondPose, Fixed margin) {
  const Pose firstPose{secondPose.ToLocal({}), Transposed(secondPose.orientation)};
  const Matrix3 spread = Abs(secondPose.orientation);
  const Vector3 firstGaps = Abs(secondPose.position) - firstHalfSize - spread * secondHalfSize;
  const Vector3 secondGaps =
      Abs(firstPose.position) - secondHalfSize - spread.TransposedTimes(firstHalfSize);
  const int firstAxis = LargestAxis(firstGaps), secondAxis = LargestAxis(secondGaps);
  const Fixed faceGap = Max(firstGaps[firstAxis], secondGaps[secondAxis]);
  if (faceGap > margin) return {};

  const auto edge =
      BestEdgeAxis(firstHalfSize, secondHalfSize, secondPose, faceGap + axisTolerance);
  if (edge && edge->gap > margin) return {};

  const Manifold onFace =
      secondGaps[secondAxis] > firstGaps[firstAxis] + axisTolerance
          ? OnFace(secondHalfSize, secondAxis, firstHalfSize, firstPose, margin)
                .ToWorld(secondPose)
                .Flipped()
          : OnFace(firstHalfSize, firstAxis, secondHalfSize, secondPose, margin);
  if (edge && (onFace.points.IsEmpty() || Dot(edge->normal, onFace.normal) < faceLikeCosine)) {
    return OnEdges(firstHalfSize, secondHalfSize, secondPose, *edge);
  }
  return onFace;
}

}  // namespace tamrik::physics3d
