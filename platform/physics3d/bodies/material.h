#pragma once

#include "platform/base/callback.h"
#include "platform/physics3d/pose.h"

namespace tamrik::physics3d {

/// The surface of a body or, blended from two of them, the properties of a contact.
struct Material {
  Fixed staticFriction = 0.6_fx;
  Fixed kineticFriction = 0.6_fx;

  /// The share of an impact's speed that comes back.
  Fixed bounciness = 0;
};

enum class MaterialMode { Maximum, Minimum, Average };

using MaterialBlender =
    Callback<void(const Material& first, const Material& second, Material& contact)>;

inline Material Blend(const Material& first, const Material& second, MaterialMode mode) {
  const auto blend = [&](Fixed Material::*property) {
    const Fixed a = first.*property, b = second.*property;
    if (mode == MaterialMode::Average) return (a + b) / 2;
    return mode == MaterialMode::Maximum ? Max(a, b) : Min(a, b);
  };
  return {blend(&Material::staticFriction), blend(&Material::kineticFriction),
          blend(&Material::bounciness)};
}

}  // namespace tamrik::physics3d
