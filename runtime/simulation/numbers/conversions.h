#pragma once

#include "platform/base/math.h"
#include "platform/fixed/quaternion.h"
#include "platform/fixed/vector2.h"

// The border between the engine's floats and the simulation, crossed component by component.
namespace tamrik {

/// Toward zero and without a detour through single precision, so 0.1 gives the same as `0.1_fx`.
/// Fails for what does not fit.
fixed::Fixed FromScriptNumber(double number);

inline fixed::Vector2 ToFixed(Vector2 v) {
  return {fixed::Fixed::FromFloat(v.x), fixed::Fixed::FromFloat(v.y)};
}

inline fixed::Vector3 ToFixed(Vector3 v) {
  return {fixed::Fixed::FromFloat(v.x), fixed::Fixed::FromFloat(v.y), fixed::Fixed::FromFloat(v.z)};
}

inline fixed::Quaternion ToFixed(Quaternion q) {
  const auto [x, y, z] = ToFixed(Vector3(q.x, q.y, q.z));
  return {x, y, z, fixed::Fixed::FromFloat(q.w)};
}

inline Vector2 ToEngine(fixed::Vector2 v) { return {v.x.ToFloat(), v.y.ToFloat()}; }

inline Vector3 ToEngine(const fixed::Vector3& v) {
  return {v.x.ToFloat(), v.y.ToFloat(), v.z.ToFloat()};
}

inline Quaternion ToEngine(const fixed::Quaternion& q) {
  return {q.w.ToFloat(), q.x.ToFloat(), q.y.ToFloat(), q.z.ToFloat()};
}

}  // namespace tamrik
