#pragma once

#include <compare>
#include <cstdint>

#include "platform/physics2d/units.h"

namespace tamrik::physics2d {

/// Names a joint: the ids of its bodies A and B. Each further joint between the same two adds 2^32
/// to the second.
struct JointKey {
  static constexpr int64_t furtherJoint = int64_t{1} << 32;

  auto operator<=>(const JointKey&) const = default;

  int64_t keyA = none;
  int64_t keyB = none;
};

}  // namespace tamrik::physics2d
