#include "platform/physics3d/solver/contact_solver.h"

#include "platform/fixed/vector2.h"

namespace tamrik::physics3d {
namespace {

using fixed::Product;

// The axes of a contact.
constexpr int normal = 0, tangent1 = 1, tangent2 = 2;

// From this speed on, in metres a second, surfaces slide and kinetic friction holds.
constexpr Fixed slidingSpeed = 0.1_fx;

// Narrower gaps count as closed. Chasing them would only rock the body.
constexpr Fixed closedGap = 0.001_fx;

// A point that yields less than this, as along a frozen axis, cannot be moved at all.
constexpr Fixed leastYield = 0.0000001_fx;

constexpr auto velocities = &SolverBody::velocity;
constexpr auto movements = &SolverBody::movement;

Product WideDot(const Vector3& a, const Vector3& b) {
  return Product(a.x, b.x) + Product(a.y, b.y) + Product(a.z, b.z);
}

}  // namespace

[[gnu::always_inline]] inline Fixed ContactSolver::Measure(Twist SolverBody::*part,
                                                           const Point& point, int axis) const {
  const Twist &first = _body1.*part, &second = _body2.*part;
  const Row& row = point.rows[axis];
  return (WideDot(_axes[axis].direction, second.linear - first.linear) +
          WideDot(row.moment2, second.angular) - WideDot(row.moment1, first.angular))
      .Rounded();
}

inline void ContactSolver::Push(Twist SolverBody::*part, const Point& point, int axis,
                                Fixed amount) {
  if (amount == 0) return;
  Twist &first = _body1.*part, &second = _body2.*part;
  first.linear -= _axes[axis].response1 * amount;
  first.angular -= point.rows[axis].response1 * amount;
  second.linear += _axes[axis].response2 * amount;
  second.angular += point.rows[axis].response2 * amount;
}

inline void ContactSolver::SetImpulse(Point& point, int axis, Fixed impulse) {
  Push(velocities, point, axis, impulse - point.rows[axis].impulse);
  point.rows[axis].impulse = impulse;
}

inline Fixed ContactSolver::CurrentGap(const Point& point) const {
  return point.gap + Measure(movements, point, normal);
}

ContactSolver::ContactSolver(Arbiter& arbiter, SolverBody& body1, SolverBody& body2,
                             const ContactSettings& settings)
    : _arbiter(arbiter), _body1(body1), _body2(body2), _settings(settings) {
  const Vector3 side = Perpendicular(arbiter.normal);
  const Matrix3 directions{arbiter.normal, side, Cross(arbiter.normal, side)};
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3& direction = directions.Row(axis);
    _axes[axis] = {direction, Scale(direction, body1.linearResponse),
                   Scale(direction, body2.linearResponse)};
  }
  for (const Contact& contact : arbiter.contacts) _points.Add(Prepared(contact));
}

ContactSolver::Point ContactSolver::Prepared(const Contact& contact) const {
  Point point;
  const Vector3 arm1 = contact.point1 - _body1.StartPosition();
  const Vector3 arm2 = contact.point2 - _body2.StartPosition();
  for (int index = 0; index < 3; ++index) {
    const Axis& axis = _axes[index];
    Row& row = point.rows[index];
    row.moment1 = Cross(arm1, axis.direction);
    row.moment2 = Cross(arm2, axis.direction);
    row.response1 = _body1.angularResponse * row.moment1;
    row.response2 = _body2.angularResponse * row.moment2;
    const Fixed yield = Dot(axis.direction, axis.response1 + axis.response2) +
                        Dot(row.moment1, row.response1) + Dot(row.moment2, row.response2);
    row.mass = yield;
    row.impulse = index == normal ? contact.normalImpulse
                                  : Dot(contact.tangent, axis.direction) * contact.tangentImpulse;
  }
  // Until here each row's mass holds its yield.
  Fixed& normalMass = point.rows[normal].mass;
  normalMass = normalMass > leastYield ? 1 / normalMass : Fixed();
  // With different masses, sliding friction would not point straight against the motion. The
  // smaller mass is the inverse of the larger yield, unless either axis cannot be moved at all.
  const Fixed yield1 = point.rows[tangent1].mass, yield2 = point.rows[tangent2].mass;
  point.rows[tangent1].mass = point.rows[tangent2].mass =
      Min(yield1, yield2) > leastYield ? 1 / Max(yield1, yield2) : Fixed();
  point.gap = -contact.penetration;

  const Material& material = _arbiter.material;
  const bool slides = Max(Abs(Measure(velocities, point, tangent1)),
                          Abs(Measure(velocities, point, tangent2))) > slidingSpeed;
  point.friction = Max(0, slides ? material.kineticFriction : material.staticFriction);

  const Fixed approach = -Measure(velocities, point, normal);
  point.isImpact = approach > _settings.minVelocity;
  if (point.isImpact && material.bounciness > 0) {
    // The speed at the moment of touching, after falling through the gap.
    const Fixed pull = Dot(_body1.acceleration - _body2.acceleration, _arbiter.normal);
    point.bounceSpeed = material.bounciness * Sqrt(approach * approach + 2 * pull * point.gap);
  }
  return point;
}

void ContactSolver::WarmStart() {
  for (const Point& point : _points) {
    for (int axis = 0; axis < 3; ++axis) Push(velocities, point, axis, point.rows[axis].impulse);
  }
}

void ContactSolver::Solve(const Timing& timing, bool isBackward) {
  for (Point& point : _points) {
    if (!point.isImpact) continue;
    for (int axis = 0; axis < 3; ++axis) SetImpulse(point, axis, 0);
  }
  // Always going one way round the points would set tall stacks swaying, so the way turns with
  // each slice.
  const Fixed slicesPerSecond = timing.slicesPerSecond;
  if (isBackward) {
    for (int index = _points.Size() - 1; index >= 0; --index) {
      SolveNormal(_points[index], slicesPerSecond);
    }
  } else {
    for (Point& point : _points) SolveNormal(point, slicesPerSecond);
  }
  for (Point& point : _points) SolveFriction(point);
}

inline void ContactSolver::SolveNormal(Point& point, Fixed slicesPerSecond) {
  // A gap may close within the slice, but no more than close. The movements stay as they are
  // until the slice ends, so this may come after other points' impulses.
  const Fixed allowedApproach = Max(0, CurrentGap(point) - closedGap) * slicesPerSecond;
  const Row& row = point.rows[normal];
  const Fixed excess = -Measure(velocities, point, normal) - allowedApproach;
  SetImpulse(point, normal, Max(0, row.impulse + row.mass * excess));
  point.hasPushed |= row.impulse > 0;
}

inline void ContactSolver::SolveFriction(Point& point) {
  const Fixed most = point.friction * point.rows[normal].impulse;
  const auto toStop = [&](int axis) {
    const Row& row = point.rows[axis];
    return most > 0 ? row.impulse - row.mass * Measure(velocities, point, axis) : Fixed();
  };
  fixed::Vector2 impulse{toStop(tangent1), toStop(tangent2)};
  if (Abs(impulse.x) + Abs(impulse.y) > most) {
    const Fixed size = Length(impulse);
    if (size > most) impulse *= most / size;
  }
  SetImpulse(point, tangent1, impulse.x);
  SetImpulse(point, tangent2, impulse.y);
}

bool ContactSolver::Separate(Fixed furthest) {
  bool moved = false;
  for (const Point& point : _points) {
    const Fixed excess = -CurrentGap(point) - _settings.allowedPenetration;
    if (excess <= 0) continue;
    Push(movements, point, normal,
         point.rows[normal].mass * Min(excess * _settings.bias, furthest));
    moved = true;
  }
  return moved;
}

bool ContactSolver::Bounce() {
  bool bounced = false;
  for (Point& point : _points) {
    if (point.bounceSpeed == 0 || !point.hasPushed) continue;
    const Fixed shortfall = point.bounceSpeed - Measure(velocities, point, normal);
    const Fixed impulse = Max(0, point.bounceImpulse + point.rows[normal].mass * shortfall);
    Push(velocities, point, normal, impulse - point.bounceImpulse);
    point.bounceImpulse = impulse;
    bounced = true;
  }
  return bounced;
}

void ContactSolver::Finish() {
  _arbiter.isTouching = false;
  for (int index = 0; index < _points.Size(); ++index) {
    const Point& point = _points[index];
    _arbiter.isTouching |= point.hasPushed || CurrentGap(point) <= _settings.allowedPenetration;

    const auto lasting = [&](int axis) { return point.isImpact ? 0 : point.rows[axis].impulse; };
    const Vector3 friction = _axes[tangent1].direction * lasting(tangent1) +
                             _axes[tangent2].direction * lasting(tangent2);
    Contact& contact = _arbiter.contacts[index];
    contact.normalImpulse = lasting(normal);
    contact.tangentImpulse = Length(friction);
    contact.tangent = contact.tangentImpulse > 0 ? friction / contact.tangentImpulse : Vector3();
  }
}

}  // namespace tamrik::physics3d
