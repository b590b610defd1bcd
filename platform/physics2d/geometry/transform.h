/*
 * Turns and moves points between a body's frame and the world, with the angle held as sine and
 * cosine so that applying it needs no trigonometry. A transform turns first and then moves;
 * `ToLocal` undoes these in the opposite order.
 */
#pragma once

#include "platform/fixed/trigonometry.h"
#include "platform/physics2d/units.h"

namespace tamrik::physics2d {

struct Rotation {
  Fixed sine = 0;
  Fixed cosine = 1;

  static Rotation Of(Fixed angle) {
    // An angle of 0 gives the exact identity without calling the trigonometry.
    return angle == 0 ? Rotation() : Rotation{fixed::Sin(angle), fixed::Cos(angle)};
  }

  friend constexpr bool operator==(Rotation, Rotation) = default;

  constexpr Rotation Inverse() const { return {-sine, cosine}; }

  constexpr Vector2 operator*(Vector2 v) const {
    // Written out: x * cosine - y * sine, and x * sine + y * cosine. A quarter turn takes (1, 0)
    // to (0, 1).
    return {Cross(v, {sine, cosine}), Dot(v, {sine, cosine})};
  }

  constexpr Rotation operator*(Rotation other) const {
    // Turns the other's direction, whose x is the cosine, hence the swap on return.
    const Vector2 turned = *this * Vector2{other.cosine, other.sine};
    return {turned.y, turned.x};
  }
};

/// Takes points from a body's own frame to the world.
struct Transform {
  Vector2 position;
  Rotation rotation;

  constexpr Vector2 operator*(Vector2 point) const { return rotation * point + position; }
  constexpr Vector2 ToLocal(Vector2 point) const { return rotation.Inverse() * (point - position); }

  /// Takes points from the frame of `other` to this one.
  constexpr Transform ToLocal(const Transform& other) const {
    return {ToLocal(other.position), rotation.Inverse() * other.rotation};
  }
};

}  // namespace tamrik::physics2d
