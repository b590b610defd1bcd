#include "platform/physics2d/body.h"

#include "platform/base/error.h"

namespace tamrik::physics2d {
namespace {

/// In one step. These keep a runaway body within the range of the numbers, and its sweep honest.
constexpr Fixed maxTravel = 100;
constexpr Fixed maxTurn = fixed::halfPi;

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
  const Fixed travel = Max(Abs(linearVelocity.x), Abs(linearVelocity.y)) * seconds;
  if (travel > maxTravel) linearVelocity *= maxTravel / travel;
  const Fixed turn = Abs(angularVelocity) * seconds;
  if (turn > maxTurn) angularVelocity *= maxTurn / turn;

  sweep.center += linearVelocity * seconds;
  sweep.angle += angularVelocity * seconds;
  SyncTransform();
}

void Body::Shift(Vector2 impulse, Fixed angularImpulse) {
  if (!IsDynamic()) return;
  const Fixed turn = angularImpulse * inertia.inverseMoment;
  sweep.center += impulse * inertia.inverseMass;
  sweep.angle += turn;

  constexpr Fixed smallTurn = 0.02_fx;
  if (Abs(turn) > smallTurn) return SyncTransform();
  transform = sweep.Place(sweep.center, transform.rotation * Rotation{turn, 1 - turn * turn / 2});
}

}  // namespace tamrik::physics2d
