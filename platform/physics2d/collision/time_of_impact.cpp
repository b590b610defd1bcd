#include "platform/physics2d/collision/time_of_impact.h"

#include "platform/physics2d/collision/separation.h"

namespace tamrik::physics2d {
namespace {

constexpr int maxAdvances = 40;
constexpr Fixed tolerance = slop / 2;

/// At least the length, and needs no root.
Fixed LengthBound(Vector2 v) { return Abs(v.x) + Abs(v.y); }

/// No vertex is further than this from `center`.
Fixed Reach(const Convex& convex, Vector2 center) {
  Fixed reach;
  for (int i = 0; i < convex.count; ++i)
    reach = Max(reach, LengthBound(convex.vertices[i] - center));
  return reach;
}

}  // namespace

std::optional<Fixed> TimeOfImpact(const Convex& a, const Sweep& sweepA, const Convex& b,
                                  const Sweep& sweepB, Fixed allowance) {
  const Fixed reachA = Reach(a, sweepA.localCenter), reachB = Reach(b, sweepB.localCenter);
  Fixed time = Max(sweepA.startTime, sweepB.startTime);
  Fixed target;
  for (int advance = 0; advance < maxAdvances; ++advance) {
    const Sweep restA = sweepA.From(time), restB = sweepB.From(time);
    const Vector2 travel = restA.Travel() - restB.Travel();
    const Fixed swing = Abs(restA.Turn()) * reachA + Abs(restB.Turn()) * reachB;
    if (advance == 0 && LengthBound(travel) + swing <= allowance) return std::nullopt;

    const auto [axis, distance] = Separate(a, restA.Start(), b, restB.Start());
    if (advance == 0) target = distance < 0 ? distance - Max(allowance, 2 * slop) : -2 * slop;

    // Along this axis the two cannot close faster than this, so the gap is safe to skip.
    const Fixed gap = distance - target;
    const Fixed closing = Dot(travel, axis) + swing;
    if (closing <= gap) return std::nullopt;
    if (gap <= tolerance) break;
    time += (1 - time) * (gap / closing);
  }
  return time;
}

}  // namespace tamrik::physics2d
