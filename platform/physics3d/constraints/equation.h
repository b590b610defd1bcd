#pragma once

#include "platform/physics3d/pose.h"

namespace tamrik::physics3d {

/// The lengths of a step and of each slice that the solver cuts it into, in seconds.
struct Timing {
  Timing(Fixed stepSeconds, int sliceCount)
      : step(stepSeconds),
        slice(stepSeconds / sliceCount),
        stepsPerSecond(InverseOrZero(step)),
        slicesPerSecond(InverseOrZero(slice)),
        slices(sliceCount) {}

  Fixed step, slice;
  Fixed stepsPerSecond, slicesPerSecond;
  int slices;
};

/// What a pass of the solver over a constraint sets out to do.
enum class Aim {
  /// Work off the error in the bodies' places, as the constraint's settings say.
  Correct,
  /// Only keep the velocities within the constraint. The correcting pass has moved the bodies by
  /// then, and the speed it gave them for that must not stay on: it would be energy from nowhere.
  Hold,
};

/// What a constraint or a motor asks of two bodies for one slice of a step, in up to three rows:
///
///     linear * (v2 - v1) + angular2 * w2 - angular1 * w1 = goalRate - softness * force
///
/// Rows that are not needed stay zero.
struct Equation {
  Matrix3 linear, angular1, angular2;
  Vector3 goalRate;
  Fixed softness;

  /// The sign that the first row's force must have, or 0 for either.
  int forceSign = 0;
  Fixed maximumForce = Fixed::Largest();

  /// The velocity of a point of the second body relative to one of the first, along each row of
  /// `directions`. The arms lead from the bodies' centres to the points, in world space.
  static Equation BetweenPoints(const Matrix3& directions, const Vector3& arm1,
                                const Vector3& arm2) {
    const auto moments = [&](const Vector3& arm) -> Matrix3 {
      return {Cross(arm, directions.x), Cross(arm, directions.y), Cross(arm, directions.z)};
    };
    return {directions, moments(arm1), moments(arm2), {}, {}};
  }

  /// The spin of the second body relative to the first.
  static Equation BetweenSpins() { return {{}, Matrix3::Identity(), Matrix3::Identity(), {}, {}}; }
};

}  // namespace tamrik::physics3d
