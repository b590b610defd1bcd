#pragma once

#include <optional>

#include "platform/physics3d/bodies/shape.h"

namespace tamrik::physics3d {

struct Ray {
  Vector3 position;
  Vector3 direction;
};

struct RayHit {
  Vector3 location;

  /// Of the surface; against the ray if that starts inside the shape.
  Vector3 normal;

  /// Metres from the start of the ray.
  Fixed distance;
};

/// The ray's direction is of length 1.
std::optional<RayHit> CastRay(const Ray& ray, Fixed maximumLength, const Shape& shape,
                              const Pose& pose);

}  // namespace tamrik::physics3d
