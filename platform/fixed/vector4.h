#pragma once

#include "platform/fixed/fixed.h"

namespace tamrik::fixed {

/// Four numbers that belong together and are not a rotation.
struct Vector4 {
  Fixed x, y, z, w;

  constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace tamrik::fixed
