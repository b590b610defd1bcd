#pragma once

#include "platform/physics3d/pose.h"

namespace tamrik::physics3d {

struct BoundingBox {
  Vector3 min, max;

  /// Well formed even where a coordinate wraps.
  static BoundingBox Between(const Vector3& a, const Vector3& b) { return {Min(a, b), Max(a, b)}; }

  bool operator==(const BoundingBox&) const = default;

  BoundingBox Grown(Fixed margin) const {
    const Vector3 growth{margin, margin, margin};
    return Between(min - growth, max + growth);
  }

  /// All that the box covers as it moves by `shift`.
  BoundingBox Swept(const Vector3& shift) const {
    return Between(min + Min(shift, Vector3()), max + Max(shift, Vector3()));
  }

  bool Contains(const BoundingBox& other) const {
    return InOrder(min, other.min) && InOrder(other.max, max);
  }

  bool Overlaps(const BoundingBox& other) const {
    return InOrder(min, other.max) && InOrder(other.min, max);
  }

 private:
  static bool InOrder(const Vector3& low, const Vector3& high) {
    return low.x <= high.x && low.y <= high.y && low.z <= high.z;
  }
};

}  // namespace tamrik::physics3d
