#pragma once

#include <cmath>

#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tamrik {

// Space is left-handed: x right, y up, z forward. These types have no default value: write `{}`.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

constexpr Quaternion noRotation{1, 0, 0, 0};

/// Whether no component is infinite or not a number.
template <glm::length_t size>
bool IsFinite(const glm::vec<size, float>& vector) {
  for (glm::length_t axis = 0; axis < size; ++axis) {
    if (!std::isfinite(vector[axis])) return false;
  }
  return true;
}

/// Channels from 0 to 1, alpha not premultiplied.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  bool operator==(const Color&) const = default;
  Color operator*(const Color& tint) const {
    return {r * tint.r, g * tint.g, b * tint.b, a * tint.a};
  }
};

/// From its bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  bool operator==(const Rect&) const = default;
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  /// Also for one whose size is not a number.
  bool IsEmpty() const { return !(width > 0 && height > 0); }
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
};

/// What lies in both; an empty rectangle at the origin if nothing does.
Rect Intersection(Rect first, Rect second);

struct Ray {
  Vector3 origin{};
  Vector3 direction{0, 0, 1};
};

/// Degrees, applied about z, then x, then y.
Quaternion FromEulerAngles(Vector3 degrees);

/// The inverse of `FromEulerAngles`, each angle from 0 up to 360.
Vector3 ToEulerAngles(Quaternion rotation);

/// The rotation that turns z to `forward` and keeps y as near to `up` as it can.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});

/// Of length 1, or zero for a vector too short to have a direction.
template <class Vector>
Vector Normalized(Vector vector) {
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : Vector(0);
}

/// Towards zero. What does not fit gives the nearest value that does, and NaN gives 0.
int TruncateToInt(double value);

}  // namespace tamrik
