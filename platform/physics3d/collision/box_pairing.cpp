#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/physics3d/collision/pairings.h"

namespace tamrik::physics3d {
namespace {

// By how much another axis must win. Without it, a box at rest would flicker between two of them.
constexpr Fixed axisTolerance = 0.005_fx;

// A corner may overhang a face by this much unclipped, so stacked boxes keep their four corners.
constexpr Fixed clipTolerance = 0.005_fx;

// An edge axis this close to the best face axis is that face, slightly tilted.
constexpr Fixed faceLikeCosine = 0.995_fx;

// Below this squared length, the edges are as good as parallel and have no axis across them.
constexpr Fixed parallelSquared = 0.0001_fx;

constexpr int polygonCapacity = 8;
using Polygon = ShortList<Vector3, polygonCapacity>;

struct EdgeAxis {
  int firstAxis, secondAxis;
  Vector3 normal;
  Fixed gap;
};

/// Keeps the part whose coordinate on `axis`, times `side`, is at most `limit`.
void Clip(Polygon& polygon, int axis, int side, Fixed limit) {
  std::array<Fixed, polygonCapacity> excess;
  bool overhangs = false;
  for (int corner = 0; corner < polygon.Size(); ++corner) {
    const Fixed along = polygon[corner][axis];
    excess[corner] = (side > 0 ? along : -along) - limit;
    overhangs |= excess[corner] > clipTolerance;
  }
  if (!overhangs) return;

  Polygon kept;
  for (int from = polygon.Size() - 1, to = 0; to < polygon.Size(); from = to++) {
    const Fixed before = excess[from], after = excess[to];
    if ((before > 0) != (after > 0)) {
      kept.Add(polygon[from] + (polygon[to] - polygon[from]) * (before / (before - after)));
    }
    if (after <= 0) kept.Add(polygon[to]);
  }
  polygon = kept;
}

/// The face of the box at `pose` that looks most against a normal along `normalAxis`, outward if
/// `outward` and inward if not.
Polygon FaceAgainst(const Vector3& halfSize, const Pose& pose, int normalAxis, bool outward) {
  // Turning the normal back picks out a row, exactly as the product would.
  const Vector3& row = pose.orientation.Row(normalAxis);
  const Vector3 own = outward ? row : -row;
  const int axis = LargestAxis(Abs(own));
  const auto arm = [&](int along) { return pose.orientation.Column(along) * halfSize[along]; };
  const Vector3 center = pose.position + (own[axis] > 0 ? -arm(axis) : arm(axis));
  const Vector3 u = arm(AxisAfter(axis, 1)), v = arm(AxisAfter(axis, 2));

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
  // The normal is the axis or its opposite, so its products are exact.
  const bool outward = manifold.normal[axis] > 0;
  const auto gapAt = [&](const Vector3& p) {
    return (outward ? p[axis] : -p[axis]) - halfSize[axis];
  };

  Polygon face = FaceAgainst(otherHalfSize, otherPose, axis, outward);
  for (const int along : {AxisAfter(axis, 1), AxisAfter(axis, 2)}) {
    Clip(face, along, 1, halfSize[along]);
    Clip(face, along, -1, halfSize[along]);
  }

  Polygon near;
  for (const Vector3& corner : face) {
    if (gapAt(corner) <= margin) near.Add(corner);
  }
  if (near.Size() > Manifold::capacity) near = Reduced(near, manifold.normal);
  for (const Vector3& corner : near) {
    const Fixed gap = gapAt(corner), drop = outward ? gap : -gap;
    // Chosen rather than written through the axis's index, which would leave the point in memory
    // half new for the copy that follows.
    const Vector3 onFace{axis == 0 ? corner.x - drop : corner.x,
                         axis == 1 ? corner.y - drop : corner.y,
                         axis == 2 ? corner.z - drop : corner.z};
    manifold.points.Emplace(onFace, corner);
  }
  return manifold;
}

/// Looks for the axis across an edge of each box that parts them most, if one beats `gapToBeat`.
/// Each of the nine is tried by its own copy of `Try`, so that every index is known when compiled.
class EdgeSearch {
 public:
  /// `spread` is the turn of `pose` without its signs.
  EdgeSearch(const Vector3& firstHalfSize, const Vector3& secondHalfSize, const Pose& pose,
             const Matrix3& spread, Fixed gapToBeat)
      : _firstHalfSize(firstHalfSize),
        _secondHalfSize(secondHalfSize),
        _pose(pose),
        _spread(spread),
        _gapToBeat(gapToBeat),
        _beatSquared(gapToBeat * Abs(gapToBeat)) {}

  /// Read in place: a copy would wait for the flag that was just stored.
  const std::optional<EdgeAxis>& Best() {
    // In the order of the first box's edges, then the second's, as the ties are broken.
    [this]<int... edges>(std::integer_sequence<int, edges...>) {
      (Try<edges / 3, edges % 3>(), ...);
    }
    (std::make_integer_sequence<int, 9>());
    return _best;
  }

 private:
  template <int i, int j>
  void Try() {
    constexpr int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
    const Matrix3& turn = _pose.orientation;
    // `across` is zero on axis i, so each of its products has two terms and not three.
    const Fixed across1 = -turn.Row(i2)[j], across2 = turn.Row(i1)[j];
    const Fixed lengthSquared = (Product(across1, across1) + Product(across2, across2)).Rounded();
    if (lengthSquared < parallelSquared) return;

    // All times the length of `across`, which saves most of the roots.
    const Fixed offset =
        (Product(across1, _pose.position[i1]) + Product(across2, _pose.position[i2])).Rounded();
    const Fixed reach =
        (Product(Abs(across1), _firstHalfSize[i1]) + Product(Abs(across2), _firstHalfSize[i2]))
            .Rounded();
    const Fixed gap = Abs(offset) - reach - _secondHalfSize[j1] * _spread.Row(i)[j2] -
                      _secondHalfSize[j2] * _spread.Row(i)[j1];
    // A gap that is none cannot beat one of zero or more, whose product is not negative.
    if (gap <= 0 && _beatSquared >= 0) return;
    if (gap * Abs(gap) <= _beatSquared * lengthSquared) return;

    Vector3 across;
    across[i1] = across1;
    across[i2] = across2;
    const Fixed length = Length(across);
    _gapToBeat = gap / length;
    _beatSquared = _gapToBeat * Abs(_gapToBeat);
    _best = {i, j, (offset < 0 ? -across : across) / length, _gapToBeat};
  }

  const Vector3 &_firstHalfSize, &_secondHalfSize;
  const Pose& _pose;
  const Matrix3& _spread;
  Fixed _gapToBeat, _beatSquared;
  std::optional<EdgeAxis> _best;
};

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

  EdgeSearch search(firstHalfSize, secondHalfSize, secondPose, spread, faceGap + axisTolerance);
  const auto& edge = search.Best();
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
