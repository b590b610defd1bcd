#include "platform/physics3d/collision/ray_cast.h"

#include "platform/physics3d/collision/pairings.h"

namespace tamrik::physics3d {
namespace {

// The functions below work in the shape's own frame.

// A ray that moves less than this along an axis for each metre counts as not moving along it.
constexpr Fixed tinySlope = 0.000001_fx;

RayHit StartingInside(const Ray& ray) { return {ray.position, -ray.direction, 0}; }

std::optional<RayHit> CastAtBox(const Ray& ray, const Vector3& halfSize) {
  RayHit hit = StartingInside(ray);
  Fixed exit = Fixed::Largest();
  for (int axis = 0; axis < 3; ++axis) {
    const Fixed start = ray.position[axis], slope = ray.direction[axis];
    if (Abs(slope) < tinySlope) {
      if (Abs(start) > halfSize[axis]) return {};
      continue;
    }
    const Fixed ahead = slope > 0 ? -start : start;
    const Fixed entry = (ahead - halfSize[axis]) / Abs(slope);
    if (entry > hit.distance) hit = {{}, AxisToward(axis, -slope), entry};
    exit = Min(exit, (ahead + halfSize[axis]) / Abs(slope));
  }
  return hit.distance <= exit ? std::optional(hit) : std::nullopt;
}

/// How far a ray from outside goes until it is within `radius` of the origin.
std::optional<Fixed> DistanceToSphere(const Ray& ray, Fixed radius) {
  const Fixed toNearest = -Dot(ray.position, ray.direction);
  const Fixed miss = Length(ray.position + ray.direction * toNearest);
  if (toNearest < 0 || miss > radius) return {};
  return toNearest - fixed::Product(radius - miss, radius + miss).SquareRoot();
}

/// Seen along its axis, a cylinder is a circle.
std::optional<Fixed> DistanceToCylinder(const Ray& ray, Fixed radius, Fixed halfLength) {
  const Vector3 flat{ray.direction.x, 0, ray.direction.z};
  const Fixed slope = Length(flat);
  if (slope < tinySlope) return {};
  const auto flatDistance =
      DistanceToSphere({{ray.position.x, 0, ray.position.z}, flat / slope}, radius);
  if (!flatDistance || *flatDistance < 0) return {};

  const Fixed distance = *flatDistance / slope;
  if (Abs(ray.position.y + ray.direction.y * distance) > halfLength) return {};
  return distance;
}

std::optional<RayHit> CastAtRound(const Ray& ray, const Round& round) {
  const Segment& core = round.core;
  const auto fromCore = [&](const Vector3& point) { return point - core.At(core.Nearest(point)); };
  if (Length(fromCore(ray.position)) <= round.radius) return StartingInside(ray);

  auto nearest = DistanceToCylinder(ray, round.radius, core.halfLength);
  for (const Fixed end : {-core.halfLength, core.halfLength}) {
    const auto toCap = DistanceToSphere({ray.position - core.At(end), ray.direction}, round.radius);
    if (toCap && (!nearest || *toCap < *nearest)) nearest = toCap;
  }
  if (!nearest) return {};
  return RayHit{{}, Normalized(fromCore(ray.position + ray.direction * *nearest)), *nearest};
}

}  // namespace

std::optional<RayHit> CastRay(const Ray& ray, Fixed maximumLength, const Shape& shape,
                              const Pose& pose) {
  // Starting just short of the shape keeps the quotients above small, however far away it is.
  const Vector3 half = shape.HalfCore();
  const Fixed reach = half.x + half.y + half.z + shape.radius + 1;
  const Fixed skipped = Max(0, Dot(pose.position - ray.position, ray.direction) - reach);
  const Vector3 start = ray.position + ray.direction * skipped;
  if (skipped > maximumLength || Length(start - pose.position) > 2 * reach) return {};

  const Ray local{pose.ToLocal(start), pose.orientation.TransposedTimes(ray.direction)};
  const auto hit = shape.IsRound() ? CastAtRound(local, {{{}, {0, 1, 0}, half.y}, shape.radius})
                                   : CastAtBox(local, half);
  if (!hit || skipped + hit->distance > maximumLength) return {};
  return RayHit{start + ray.direction * hit->distance, pose.orientation * hit->normal,
                skipped + hit->distance};
}

}  // namespace tamrik::physics3d
