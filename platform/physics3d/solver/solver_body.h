#pragma once

#include "platform/physics3d/bodies/body_state.h"
#include "platform/physics3d/constraints/equation.h"

namespace tamrik::physics3d {

/// A linear and an angular part: a velocity, a change of one, or a movement.
struct Twist {
  Vector3 linear, angular;
};

/// A body while its island is being solved. The default is the immovable world.
class SolverBody {
 public:
  SolverBody() = default;
  SolverBody(const BodyState& state, const Vector3& gravity, const Timing& timing);

  Twist velocity;

  /// Since the step began.
  Twist movement;

  /// The largest part of `movement`'s linear and angular halves, in metres and radians: no point
  /// of the body has moved further along any axis than `farthest` plus its arm times `turned`.
  Fixed farthest, turned;

  Vector3 linearResponse;
  Matrix3 angularResponse;

  /// Yields to nothing and stands still, as the ground, and so stays through the step: whatever
  /// pushes it does so through its zero responses. Its parts of any row are zero.
  bool isStill = true;

  /// From gravity and forces.
  Vector3 acceleration;

  /// Applies forces and drag, and then again whatever contacts and constraints did in the last
  /// slice. That warm-starts all of them at the cost of two additions a body.
  void BeginSlice();

  /// Moves on by the velocity. The velocity may still change before the slice ends.
  void Move(Fixed seconds);
  void EndSlice();

  const Vector3& StartPosition() const { return _start.position; }
  Pose CurrentPose() const { return _start.Moved(movement.linear, movement.angular); }

 private:
  Pose _start;

  /// For each slice: what forces add, and the shares that drag leaves.
  Twist _gain;
  Fixed _linearKept = 1, _angularKept = 1;

  Twist _unconstrained, _reaction;
};

}  // namespace tamrik::physics3d
