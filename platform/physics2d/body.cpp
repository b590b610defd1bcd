#include "platform/physics2d/body.h"

#include "platform/base/error.h"

namespace tamrik::physics2d {
namespace {

/// In one step. These keep a runaway body within the range of the numbers, and its sweep honest.
constexpr Fixed maxTravel = 100;
constexpr Fixed maxTurn = fixed::halfPi;

/// Moves the end of the sweep on by the velocity, and gives the turn.
Fixed MoveOn(Body& body, Fixed seconds) {
  const Fixed travel = Max(Abs(body.linearVelocity.x), Abs(body.linearVelocity.y)) * seconds;
  if (travel > maxTravel) body.linearVelocity *= maxTravel / travel;
  const Fixed turning = Abs(body.angularVelocity) * seconds;
  if (turning > maxTurn) body.angularVelocity *= maxTurn / turning;

  const Fixed turn = body.angularVelocity * seconds;
  body.sweep.center += body.linearVelocity * seconds;
  body.sweep.angle += turn;
  return turn;
}

}  // namespace

void Body::Wake() {
  if (type == BodyType::Static) return;
  isAwake = true;
  sleepTime = 0;
}

void Body::Sleep() {
  isAwake = false;
  linearVelocity = force = {};
  angularVelocity = torque = sleepTime = 0;
}

void Body::SetVelocity(Vector2 linear, Fixed angular) {
  if (type == BodyType::Static) return;
  linearVelocity = linear;
  angularVelocity = hasFixedRotation ? 0 : angular;
  Wake();
}

void Body::ApplyForce(Vector2 amount, Vector2 point) {
  if (IsDynamic()) force += amount;
  ApplyTorque(Cross(point - sweep.center, amount));
}

void Body::ApplyTorque(Fixed amount) {
  if (IsDynamic()) torque += amount;
  Wake();
}

void Body::ApplyImpulse(Vector2 amount, Vector2 point) {
  Push(amount, Cross(point - sweep.center, amount));
  Wake();
}

void Body::ApplyAngularImpulse(Fixed amount) {
  Push({}, amount);
  Wake();
}

void Body::SetInertia(Fixed mass, Fixed moment) {
  Inertia& target = IsDynamic() ? inertia : savedInertia;
  target = {InverseOrZero(mass), hasFixedRotation ? 0 : InverseOrZero(moment), mass, moment};
}

void Body::SetMass(Fixed mass) {
  if (mass <= 0) throw Error("a mass must be positive");
  SetInertia(mass, OwnInertia().moment / OwnInertia().mass * mass);
}

void Body::SetFixedRotation(bool isFixed) {
  hasFixedRotation = isFixed;
  if (isFixed) angularVelocity = 0;
  SetInertia(OwnInertia().mass, OwnInertia().moment);
}

void Body::Accelerate(Vector2 gravity, Fixed seconds) {
  if (!IsDynamic()) return;
  if (!ignoresGravity) linearVelocity += gravity * gravityScale * seconds;
  Push(force * seconds, torque * seconds);
  if (linearDamping > 0) linearVelocity = linearVelocity / (1 + linearDamping * seconds);
  if (angularDamping > 0) angularVelocity /= 1 + angularDamping * seconds;
}

void Body::Advance(Fixed seconds) {
  MoveOn(*this, seconds);
  SyncTransform();
}

void Body::Drift(Fixed seconds) { Follow(MoveOn(*this, seconds)); }

void Body::Shift(Vector2 impulse, Fixed angularImpulse) {
  if (!IsDynamic()) return;
  const Fixed turn = angularImpulse * inertia.inverseMoment;
  sweep.center += impulse * inertia.inverseMass;
  sweep.angle += turn;
  Follow(turn);
}

// For a turn t (rad) below 0.02, sin t = t and cos t = 1 - t^2/2 are off by less than t^3/6 and
// t^4/24, under 2e-6: less than the error that the position passes put up with.
void Body::Follow(Fixed turn) {
  constexpr Fixed smallTurn = 0.02_fx;
  if (Abs(turn) > smallTurn) return SyncTransform();
  transform = sweep.Place(sweep.center, transform.rotation * Rotation{turn, 1 - turn * turn / 2});
}

}  // namespace tamrik::physics2d
