#pragma once

#include <optional>

#include "platform/physics2d/geometry/convex.h"
#include "platform/physics2d/geometry/sweep.h"

namespace tamrik::physics2d {

/// The fraction of the step at which two moving outlines run into each other, by conservative
/// advancement. It may be early, where the search gives up, but is never late.
///
/// `allowance` is how deep they may sink without it counting, for motion that is slower than that
/// or where they touch from the start. If just one of the two is a point, it must be `b`.
std::optional<Fixed> TimeOfImpact(const Convex& a, const Sweep& sweepA, const Convex& b,
                                  const Sweep& sweepB, Fixed allowance);

}  // namespace tamrik::physics2d
