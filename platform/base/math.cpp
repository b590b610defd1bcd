/*
 * Implements the rectangle, rotation and rounding helpers. The two Euler functions depend on each
 * other: the extraction reads matrix entries that match the y, x, z product of the composition, so
 * a change of order must be made in both.
 */
#include "platform/base/math.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tamrik {
namespace {

// Takes angles from -180 to 180 degrees: -90 becomes 270, while -0.00001 becomes 0.
float ToWrappedDegrees(float radians) {
  const float degrees = glm::degrees(radians);
  // Rounding must not turn an angle of 0 into 360.
  return degrees < -1e-4f ? degrees + 360 : std::max(0.0f, degrees);
}

}  // namespace

Rect Intersection(Rect first, Rect second) {
  const Vector2 min = glm::max(first.Min(), second.Min());
  // Negative where the two are apart, which `IsEmpty` catches: spans 0 to 10 and 12 to 15 give -2.
  const Vector2 size = glm::min(first.Max(), second.Max()) - min;
  const Rect shared{min.x, min.y, size.x, size.y};
  return first.IsEmpty() || second.IsEmpty() || shared.IsEmpty() ? Rect() : shared;
}

Quaternion FromEulerAngles(Vector3 degrees) {
  const Vector3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
         glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

Vector3 ToEulerAngles(Quaternion rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Column 2 is the turned z axis, (sin y cos x, -sin x, cos y cos x), so this is the size of cos
  // x and x stays within 90 degrees of 0.
  const float cosineX = std::hypot(m[2][0], m[2][2]);
  const float x = std::atan2(-m[2][1], cosineX);
  // Looking straight up or down, y and z turn about the same axis; y takes it all.
  const bool locked = cosineX < 1e-4f;
  const float y = locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
  const float z = locked ? 0 : std::atan2(m[0][1], m[1][1]);
  return {ToWrappedDegrees(x), ToWrappedDegrees(y), ToWrappedDegrees(z)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = Normalized(forward);
  if (z == Vector3(0)) return noRotation;
  Vector3 x = Normalized(glm::cross(up, z));
  // `up` is zero or parallel to `forward`, so another is chosen: looking straight up uses (0, 0,
  // -1), which gives x = (1, 0, 0).
  if (x == Vector3(0)) {
    x = Normalized(glm::cross(std::abs(z.y) > 0.9f ? Vector3(0, 0, -z.y) : Vector3(0, 1, 0), z));
  }
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

int TruncateToInt(double value) {
  // Clamping would let NaN through, and casting NaN or an out-of-range value is undefined.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

}  // namespace tamrik
