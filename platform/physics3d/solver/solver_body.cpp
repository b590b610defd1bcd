/*
 * Carries one body's motion through the slices of a step. The constructor works out what forces
 * and drag do in a slice; `BeginSlice` applies that and the last reaction, the solvers change
 * `velocity`, `Move` adds it to `movement`, and `EndSlice` records the new reaction. The calls
 * must keep that order.
 */
#include "platform/physics3d/solver/solver_body.h"

namespace tamrik::physics3d {
namespace {

// Dividing keeps the share above zero however strong the drag: a drag of 2 over 0.5 seconds keeps
// 1 / (1 + 1), or half, where subtracting would leave nothing.
Fixed KeptUnderDrag(Fixed drag, Fixed seconds) { return drag > 0 ? 1 / (1 + drag * seconds) : 1; }

}  // namespace

SolverBody::SolverBody(const BodyState& state, const Vector3& gravity, const Timing& timing)
    : linearResponse(state.LinearResponse()),
      angularResponse(state.AngularResponse()),
      _start(state.pose) {
  isStill = linearResponse == Vector3() && angularResponse == Matrix3();
  if (state.isStatic) return;
  velocity = {Scale(state.linearVelocity, state.FreeToMove()),
              Scale(state.angularVelocity, state.FreeToTurn())};
  // A moving body that forces cannot drive has zero responses too, but it is not still: its
  // velocity must reach what it touches.
  isStill = isStill && velocity.linear == Vector3() && velocity.angular == Vector3();
  if (!state.IsDynamic()) return;

  acceleration = Scale(state.force, linearResponse);
  if (state.affectedByGravity) acceleration += Scale(gravity, state.FreeToMove());
  _gain = {acceleration * timing.slice, angularResponse * state.torque * timing.slice};
  _linearKept = KeptUnderDrag(state.linearDrag, timing.slice);
  _angularKept = KeptUnderDrag(state.angularDrag, timing.slice);
}

void SolverBody::BeginSlice() {
  // Without drag the shares kept are 1, which would change no bit.
  const auto kept = [](const Vector3& velocity, Fixed share) {
    return share == 1 ? velocity : velocity * share;
  };
  _unconstrained = {kept(velocity.linear + _gain.linear, _linearKept),
                    kept(velocity.angular + _gain.angular, _angularKept)};
  velocity = {_unconstrained.linear + _reaction.linear, _unconstrained.angular + _reaction.angular};
}

void SolverBody::Move(Fixed seconds) {
  movement.linear += velocity.linear * seconds;
  movement.angular += velocity.angular * seconds;
  const auto largest = [](const Vector3& v) { return Max(Abs(v.x), Max(Abs(v.y), Abs(v.z))); };
  farthest = largest(movement.linear);
  turned = largest(movement.angular);
}

void SolverBody::EndSlice() {
  // The reaction applied in `BeginSlice` is part of this difference, so the result is the slice's
  // total and not just what was added to it.
  _reaction = {velocity.linear - _unconstrained.linear, velocity.angular - _unconstrained.angular};
}

}  // namespace tamrik::physics3d
