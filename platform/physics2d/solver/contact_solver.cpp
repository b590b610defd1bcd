#include "platform/physics2d/solver/contact_solver.h"

namespace tamrik::physics2d {
namespace {

/// Slower collisions do not bounce, or nothing would come to rest.
constexpr Fixed leastBounceSpeed = 1;

/// Two points act as one when their coupling comes this close to what each has on its own.
constexpr Fixed mostDependence = 0.998_fx;

}  // namespace

/// The speed along `first` that a unit impulse along `second` causes; the two are parallel.
inline Fixed ContactSolver::Constraint::Coupling(const Row& first, const Row& second) const {
  return a->inertia.inverseMass + b->inertia.inverseMass +
         first.armA * a->inertia.inverseMoment * second.armA +
         first.armB * b->inertia.inverseMoment * second.armB;
}

inline ContactSolver::Row ContactSolver::Constraint::MakeRow(Vector2 point, Vector2 direction,
                                                             Fixed speed) const {
  Row row{Cross(point - a->sweep.center, direction),
          Cross(point - b->sweep.center, direction),
          {},
          {},
          {}};
  row.mass = InverseOrZero(Coupling(row, row));
  row.speed = speed;
  return row;
}

/// How much faster B should be moving away from A.
inline Fixed ContactSolver::Constraint::Shortfall(const Row& row, Vector2 direction) const {
  const Vector2 relative = b->linearVelocity - a->linearVelocity;
  return row.speed - (Product(relative.x, direction.x) + Product(relative.y, direction.y) +
                      Product(b->angularVelocity, row.armB) - Product(a->angularVelocity, row.armA))
                         .Rounded();
}

inline void ContactSolver::Constraint::SetImpulse(Row& row, Vector2 direction, Fixed impulse) {
  const Fixed change = impulse - row.impulse;
  const Vector2 push = direction * change;
  row.impulse = impulse;
  a->Push(-push, -(row.armA * change));
  b->Push(push, row.armB * change);
}

inline void ContactSolver::Constraint::SolveFriction() {
  const Vector2 tangent = Perpendicular(normal);
  for (int i = 0; i < pointCount; ++i) {
    Row& row = rubs[i];
    const Fixed grip = friction * pushes[i].impulse;
    SetImpulse(row, tangent, Clamp(row.impulse + row.mass * Shortfall(row, tangent), -grip, grip));
  }
}

inline void ContactSolver::Constraint::SolveEachPoint() {
  for (int i = 0; i < pointCount; ++i) {
    Row& row = pushes[i];
    SetImpulse(row, normal, Max(row.impulse + row.mass * Shortfall(row, normal), 0));
  }
}

// Solving the points in turn rocks a stack. This tries each of the ways in which the two can bear:
// both, only the first, only the second, or neither.
inline void ContactSolver::Constraint::SolveBothPoints() {
  auto& [first, second] = pushes;
  const Vector2 old{first.impulse, second.impulse};
  const Vector2 shortfall{Shortfall(first, normal), Shortfall(second, normal)};
  Vector2 impulses = old + inverseCoupling * shortfall;
  if (impulses.x < 0 || impulses.y < 0) {
    const Vector2 needed = shortfall + coupling * old;
    impulses = {Max(needed.x * first.mass, 0), 0};
    if (impulses.x * coupling.x.y < needed.y) impulses = {0, Max(needed.y * second.mass, 0)};
  }

  const Vector2 change = impulses - old;
  const Vector2 push = normal * (change.x + change.y);
  first.impulse = impulses.x;
  second.impulse = impulses.y;
  a->Push(-push, -Dot(change, {first.armA, second.armA}));
  b->Push(push, Dot(change, {first.armB, second.armB}));
}

void ContactSolver::Add(WorldState& state, Contact& contact) {
  Constraint& added = _constraints.emplace_back();
  added.a = &state.bodies[contact.a.body];
  added.b = &state.bodies[contact.b.body];
  added.contact = &contact;
  added.friction = contact.friction;
  added.pointCount = contact.manifold.pointCount;
  added.radiusA = state.ConvexOf(contact.a).radius;
  added.radiusB = state.ConvexOf(contact.b).radius;

  for (int i = 0; i < added.pointCount; ++i) {
    const WorldPoint point = added.Locate(i);
    added.normal = point.normal;
    added.rubs[i] =
        added.MakeRow(point.position, Perpendicular(point.normal), contact.tangentSpeed);
    Row& push = added.pushes[i] = added.MakeRow(point.position, point.normal, 0);
    const Fixed approach = added.Shortfall(push, point.normal);
    if (approach > leastBounceSpeed) push.speed = approach * contact.restitution;
  }
  if (added.pointCount < 2) return;

  const auto& [first, second] = added.pushes;
  const Fixed mutual = added.Coupling(first, second);
  const Fixed dependence = (mutual * first.mass) * (mutual * second.mass);
  added.isBlock = dependence < mostDependence;
  if (!added.isBlock) return;
  const Fixed gain = 1 / (1 - dependence);
  const Fixed inverseMutual = -(mutual * first.mass) * second.mass * gain;
  added.coupling = {{added.Coupling(first, first), mutual},
                    {mutual, added.Coupling(second, second)}};
  added.inverseCoupling = {{first.mass * gain, inverseMutual}, {inverseMutual, second.mass * gain}};
}

void ContactSolver::WarmStart() {
  for (Constraint& constraint : _constraints) {
    for (int i = 0; i < constraint.pointCount; ++i) {
      const ManifoldPoint& point = constraint.contact->manifold.points[i];
      constraint.SetImpulse(constraint.pushes[i], constraint.normal, point.normalImpulse);
      constraint.SetImpulse(constraint.rubs[i], Perpendicular(constraint.normal),
                            point.tangentImpulse);
    }
  }
}

void ContactSolver::SolveVelocities() {
  for (Constraint& constraint : _constraints) {
    constraint.SolveFriction();
    constraint.isBlock ? constraint.SolveBothPoints() : constraint.SolveEachPoint();
  }
}

void ContactSolver::StoreImpulses() {
  for (const Constraint& constraint : _constraints) {
    for (int i = 0; i < constraint.pointCount; ++i) {
      ManifoldPoint& point = constraint.contact->manifold.points[i];
      point.normalImpulse = constraint.pushes[i].impulse;
      point.tangentImpulse = constraint.rubs[i].impulse;
    }
  }
}

bool ContactSolver::CorrectPositions(Fixed share) {
  Fixed deepest;
  for (const Constraint& constraint : _constraints) {
    for (int i = 0; i < constraint.pointCount; ++i) {
      const WorldPoint point = constraint.Locate(i);
      const Fixed depth = -point.separation - slop;
      if (depth <= 0) continue;
      deepest = Max(deepest, depth);
      const Row row = constraint.MakeRow(point.position, point.normal, 0);
      const Fixed impulse = Min(depth * share, maxCorrection) * row.mass;
      constraint.a->Shift(point.normal * -impulse, row.armA * -impulse);
      constraint.b->Shift(point.normal * impulse, row.armB * impulse);
    }
  }
  return deepest <= 2 * slop;
}

}  // namespace tamrik::physics2d
