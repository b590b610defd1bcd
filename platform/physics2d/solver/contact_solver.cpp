#include "platform/physics2d/solver/contact_solver.h"

namespace tamrik::physics2d {
namespace {

/// Slower collisions do not bounce, or nothing would come to rest.
constexpr Fixed leastBounceSpeed = 1;

/// Two points act as one when their coupling comes this close to what each has on its own.
constexpr Fixed mostDependence = 0.998_fx;

/// The push (kg m) that moves two bodies `correction` (m) further apart along a direction in which
/// a push of 1 moves them apart by `coupling` (1/kg): correction / coupling. The correction is at
/// most `maxCorrection`, under 2^30 in raw units, so that the dividend, shifted by the fraction
/// bits, fits 63 bits and the quotient needs no wide division. It rounds toward zero, as the
/// division of `Fixed` does.
Fixed CorrectionImpulse(Fixed correction, Fixed coupling) {
  static_assert(maxCorrection.Raw() < int64_t{1} << (62 - Fixed::fractionBits));
  if (coupling <= 0) return 0;
  return Fixed::FromRaw((correction.Raw() << Fixed::fractionBits) / coupling.Raw());
}

}  // namespace

/// The speed along `first` that a unit impulse along `second` causes; the two are parallel.
inline Fixed ContactSolver::Constraint::Coupling(const Row& first, const Row& second) const {
  return Coupling(first.armA, first.armB, second.armA, second.armB);
}

inline Fixed ContactSolver::Constraint::Coupling(Fixed firstArmA, Fixed firstArmB, Fixed secondArmA,
                                                 Fixed secondArmB) const {
  return a->inertia.inverseMass + b->inertia.inverseMass +
         firstArmA * a->inertia.inverseMoment * secondArmA +
         firstArmB * b->inertia.inverseMoment * secondArmB;
}

/// Gives the row's arms and mass for a push along `direction` at `point`, and gives the coupling
/// whose inverse the mass is.
inline Fixed ContactSolver::Constraint::SetArms(Row& row, Vector2 point, Vector2 direction) const {
  row.armA = Cross(point - a->sweep.center, direction);
  row.armB = Cross(point - b->sweep.center, direction);
  const Fixed coupling = Coupling(row, row);
  row.mass = InverseOrZero(coupling);
  return coupling;
}

/// An impulse p (N s) along `direction` changes B's velocity by p direction / mB (m/s) and its spin
/// by p armB / IB (rad/s), and A's the other way. The impulse that takes the relative speed v to
/// `speed` is mass (speed - v), with mass = 1 / (1/mA + 1/mB + armA^2/IA + armB^2/IB) in kg. The
/// factors are kept so that an iteration multiplies each velocity once, with one product between
/// one row's impulse and the next row's.
inline void ContactSolver::Constraint::PrepareRow(Row& row, Vector2 direction) const {
  row.moveA = direction * a->inertia.inverseMass;
  row.moveB = direction * b->inertia.inverseMass;
  PrepareSpins(row);
}

inline void ContactSolver::Constraint::PrepareSpins(Row& row) const {
  row.spinA = row.armA * a->inertia.inverseMoment;
  row.spinB = row.armB * b->inertia.inverseMoment;
}

/// For a row solved on its own; a pair of points that bear together pull by the block's rows.
inline void ContactSolver::Constraint::PrepareOwnPull(Row& row, Vector2 direction) {
  row.pull = direction * row.mass;
  row.pullA = row.armA * row.mass;
  row.pullB = row.armB * row.mass;
  row.pullSpeed = row.speed * row.mass;
}

/// How much faster B should be moving away from A.
inline Fixed ContactSolver::Constraint::Shortfall(const Motion& motion, const Row& row,
                                                  Vector2 direction) {
  const Vector2 relative = motion.linearB - motion.linearA;
  return row.speed - (Product(relative.x, direction.x) + Product(relative.y, direction.y) +
                      Product(motion.angularB, row.armB) - Product(motion.angularA, row.armA))
                         .Rounded();
}

/// `mass * Shortfall(motion, row, direction)`, rounded once.
inline Fixed ContactSolver::Constraint::ImpulseShort(const Motion& motion, const Row& row) {
  const Vector2 relative = motion.linearB - motion.linearA;
  return row.pullSpeed - (Product(relative.x, row.pull.x) + Product(relative.y, row.pull.y) +
                          Product(motion.angularB, row.pullB) - Product(motion.angularA, row.pullA))
                             .Rounded();
}

inline void ContactSolver::Constraint::SetImpulse(Motion& motion, Row& row, Fixed impulse) {
  const Fixed change = impulse - row.impulse;
  row.impulse = impulse;
  motion.linearA -= row.moveA * change;
  motion.angularA -= row.spinA * change;
  motion.linearB += row.moveB * change;
  motion.angularB += row.spinB * change;
}

// The velocities are copied out of the bodies while the contact's rows work on them, which spares
// each row a wait for what the one before it stored.
inline ContactSolver::Constraint::Motion ContactSolver::Constraint::Load() const {
  return {a->linearVelocity, a->angularVelocity, b->linearVelocity, b->angularVelocity};
}

inline void ContactSolver::Constraint::Store(const Motion& motion) {
  a->linearVelocity = motion.linearA;
  a->angularVelocity = motion.angularA;
  b->linearVelocity = motion.linearB;
  b->angularVelocity = motion.angularB;
}

// Coulomb's cone, flattened to the tangent: a point's friction impulse is at most the friction
// coefficient times its normal impulse of the moment, either way.
inline void ContactSolver::Constraint::SolveFriction(Motion& motion) {
  for (int i = 0; i < pointCount; ++i) {
    Row& row = rubs[i];
    const Fixed grip = friction * pushes[i].impulse;
    SetImpulse(motion, row, Clamp(row.impulse + ImpulseShort(motion, row), -grip, grip));
  }
}

inline void ContactSolver::Constraint::SolveEachPoint(Motion& motion) {
  for (int i = 0; i < pointCount; ++i) {
    Row& row = pushes[i];
    SetImpulse(motion, row, Max(row.impulse + ImpulseShort(motion, row), 0));
  }
}

// Solving the points in turn rocks a stack. This tries each of the ways in which the two can bear:
// both, only the first, only the second, or neither.
//
// With K the coupling (s/kg: kij = 1/mA + 1/mB + armAi armAj / IA + armBi armBj / IB) and s the
// two shortfalls (m/s), both bearing means impulses p = old + K^-1 s, kept when neither is
// negative; `Add` folded K^-1 into the rows' pulls, so that this is one rounding each. Otherwise
// n = s + K old is what the points need with the old impulses taken back: the first alone bears
// p1 = n1 / k11 if that leaves the second still separating (p1 k12 >= n2), or else the second
// alone, n2 / k22, or neither.
//
// It is inlined into the iterations, where a call's saving of registers shows.
[[gnu::always_inline]] inline void ContactSolver::Constraint::SolveBothPoints(Motion& motion) {
  auto& [first, second] = pushes;
  const Vector2 old{first.impulse, second.impulse};
  Vector2 impulses = old + Vector2{ImpulseShort(motion, first), ImpulseShort(motion, second)};
  if (impulses.x < 0 || impulses.y < 0) {
    const Vector2 shortfall{Shortfall(motion, first, normal), Shortfall(motion, second, normal)};
    const Vector2 needed = shortfall + coupling * old;
    impulses = {Max(needed.x * first.mass, 0), 0};
    if (impulses.x * coupling.x.y < needed.y) impulses = {0, Max(needed.y * second.mass, 0)};
  }

  // Both rows share the direction and so the factors of the velocities.
  const Vector2 change = impulses - old;
  const Fixed total = change.x + change.y;
  first.impulse = impulses.x;
  second.impulse = impulses.y;
  motion.linearA -= first.moveA * total;
  motion.angularA -= first.spinA * change.x + second.spinA * change.y;
  motion.linearB += first.moveB * total;
  motion.angularB += first.spinB * change.x + second.spinB * change.y;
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

  std::array<Fixed, 2> couplings{};
  for (int i = 0; i < added.pointCount; ++i) {
    const WorldPoint point = added.Locate(i);
    const Vector2 tangent = Perpendicular(point.normal);
    Row &rub = added.rubs[i], &push = added.pushes[i];
    added.SetArms(rub, point.position, tangent);
    rub.speed = contact.tangentSpeed;
    couplings[i] = added.SetArms(push, point.position, point.normal);
    // A bounce leaves at restitution e times the speed of approach (m/s) it had before the
    // iterations began, so that the order of the rows does not change it.
    const Fixed approach = Constraint::Shortfall(added.Load(), push, point.normal);
    if (approach > leastBounceSpeed) push.speed = approach * contact.restitution;
    if (i > 0 && point.normal == added.normal) {
      // The points of a face share its normal, and so the velocity that a unit impulse gives.
      rub.moveA = added.rubs[0].moveA, rub.moveB = added.rubs[0].moveB;
      push.moveA = added.pushes[0].moveA, push.moveB = added.pushes[0].moveB;
      added.PrepareSpins(rub);
      added.PrepareSpins(push);
    } else {
      added.PrepareRow(rub, tangent);
      added.PrepareRow(push, point.normal);
    }
    Constraint::PrepareOwnPull(rub, tangent);
    added.normal = point.normal;
  }
  const auto& [first, second] = added.pushes;
  const Fixed mutual = added.pointCount < 2 ? 0 : added.Coupling(first, second);
  const Fixed dependence = (mutual * first.mass) * (mutual * second.mass);
  added.isBlock = added.pointCount == 2 && dependence < mostDependence;
  if (!added.isBlock) {
    for (int i = 0; i < added.pointCount; ++i) {
      Constraint::PrepareOwnPull(added.pushes[i], added.normal);
    }
    return;
  }
  const Fixed gain = 1 / (1 - dependence);
  const Fixed inverseMutual = -(mutual * first.mass) * second.mass * gain;
  const fixed::Matrix2 inverse{{first.mass * gain, inverseMutual},
                               {inverseMutual, second.mass * gain}};
  added.coupling = {{couplings[0], mutual}, {mutual, couplings[1]}};
  // The rows of K^-1 J, for J the two rows' velocity factors: each point's block impulse at once.
  const Vector2 armsA{first.armA, second.armA}, armsB{first.armB, second.armB};
  const Vector2 speeds{first.speed, second.speed};
  const auto fold = [&](Row& row, Vector2 weights) {
    row.pull = added.normal * (weights.x + weights.y);
    row.pullA = Dot(weights, armsA);
    row.pullB = Dot(weights, armsB);
    row.pullSpeed = Dot(weights, speeds);
  };
  fold(added.pushes[0], inverse.x);
  fold(added.pushes[1], inverse.y);
}

void ContactSolver::WarmStart() {
  for (Constraint& constraint : _constraints) {
    Constraint::Motion motion = constraint.Load();
    for (int i = 0; i < constraint.pointCount; ++i) {
      const ManifoldPoint& point = constraint.contact->manifold.points[i];
      Constraint::SetImpulse(motion, constraint.pushes[i], point.normalImpulse);
      Constraint::SetImpulse(motion, constraint.rubs[i], point.tangentImpulse);
    }
    constraint.Store(motion);
  }
}

void ContactSolver::SolveVelocities() {
  for (Constraint& constraint : _constraints) {
    Constraint::Motion motion = constraint.Load();
    constraint.SolveFriction(motion);
    constraint.isBlock ? constraint.SolveBothPoints(motion) : constraint.SolveEachPoint(motion);
    constraint.Store(motion);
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
      // After the push at the point before.
      const WorldPoint point = constraint.Locate(i);
      const Fixed depth = -point.separation - slop;
      if (depth <= 0) continue;
      deepest = Max(deepest, depth);
      const Fixed armA = Cross(point.position - constraint.a->sweep.center, point.normal);
      const Fixed armB = Cross(point.position - constraint.b->sweep.center, point.normal);
      const Fixed impulse = CorrectionImpulse(Min(depth * share, maxCorrection),
                                              constraint.Coupling(armA, armB, armA, armB));
      constraint.a->Shift(point.normal * -impulse, armA * -impulse);
      constraint.b->Shift(point.normal * impulse, armB * impulse);
    }
  }
  return deepest <= 2 * slop;
}

}  // namespace tamrik::physics2d
