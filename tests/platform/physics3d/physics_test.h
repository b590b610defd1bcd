/*
 * Gives the 3D physics tests a distance, a matcher for vectors within a tolerance and readable
 * vectors in failure messages.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/scenes/scene3d.h"

namespace tamrik::physics3d {

inline double Distance(const Vector3& a, const Vector3& b) { return Length(a - b).ToDouble(); }

MATCHER_P2(IsNear, expected, tolerance, testing::PrintToString(expected)) {
  return Distance(arg, expected) <= tolerance;
}

}  // namespace tamrik::physics3d

namespace tamrik::fixed {

// Declared in the namespace of Vector3, because GoogleTest finds PrintTo by argument-dependent
// lookup.
inline void PrintTo(const Vector3& v, std::ostream* out) {
  *out << '(' << v.x.ToDouble() << ", " << v.y.ToDouble() << ", " << v.z.ToDouble() << ')';
}

}  // namespace tamrik::fixed
