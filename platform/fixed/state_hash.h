#pragma once

#include <cstdint>

#include "platform/fixed/matrix3.h"
#include "platform/fixed/vector2.h"

namespace tamrik::fixed {

/// Folds values into 64 bits that depend on each of their bits and on their order. It tells
/// whether two simulations have drifted apart; it is no defence against forgery.
class StateHash {
 public:
  template <class... Values>
  void Add(const Values&... values) {
    (Fold(values), ...);
  }

  uint64_t Value() const { return _value; }

 private:
  void Fold(std::integral auto value) {
    _value = (_value ^ static_cast<uint64_t>(value)) * 0x9E3779B97F4A7C15;
    _value ^= _value >> 29;
  }
  void Fold(Fixed value) { Fold(value.Raw()); }
  void Fold(Vector2 vector) { Add(vector.x, vector.y); }
  void Fold(const Vector3& vector) { Add(vector.x, vector.y, vector.z); }
  void Fold(const Matrix3& matrix) { Add(matrix.x, matrix.y, matrix.z); }

  uint64_t _value = 1;
};

}  // namespace tamrik::fixed
