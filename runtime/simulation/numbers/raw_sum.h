#pragma once

#include "platform/fixed/quaternion.h"
#include "platform/fixed/vector4.h"

// What scripts know as `GetHash`: the wrapping sum of the raw components.
namespace tamrik {

constexpr int64_t GetHash(const fixed::Vector3& v) { return (v.x + v.y + v.z).Raw(); }
constexpr int64_t GetHash(const fixed::Vector4& v) { return (v.x + v.y + v.z + v.w).Raw(); }
constexpr int64_t GetHash(const fixed::Quaternion& q) { return (q.x + q.y + q.z + q.w).Raw(); }

}  // namespace tamrik
