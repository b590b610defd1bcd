#include "platform/physics3d/solver/contact_solver.h"

#include <algorithm>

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

// Triangles of points below that are thinner than this, in square metres, take no load.
constexpr Fixed leastArea = 0.0001_fx;

// The cosine of the largest angle between the normals of a contact and its support.
constexpr Fixed straightBack = 0.999_fx;

// How far outside its triangle, as a share, a point may lie and still count as within.
constexpr Fixed onEdge = 0.02_fx;

// Deeper points are still being pushed apart, and pass no load on; nor do those not touching.
constexpr Fixed settledDepth = 0.02_fx;

// Smaller shares are none.
constexpr Fixed leastPart = 0.001_fx;

constexpr auto velocities = &SolverBody::velocity;
constexpr auto movements = &SolverBody::movement;

Product WideDot(const Vector3& a, const Vector3& b) {
  return Product(a.x, b.x) + Product(a.y, b.y) + Product(a.z, b.z);
}

/// A sum of vectors times numbers, rounded once at the end.
struct WideVector {
  Product x{0, 0}, y{0, 0}, z{0, 0};

  void Add(const Vector3& v, Fixed factor) {
    x = x + Product(v.x, factor), y = y + Product(v.y, factor), z = z + Product(v.z, factor);
  }
  Vector3 Rounded() const { return {x.Rounded(), y.Rounded(), z.Rounded()}; }
};

}  // namespace

[[gnu::always_inline]] inline Fixed ContactSolver::WithTurning(Twist SolverBody::*part,
                                                               const Row& row,
                                                               Product linear) const {
  if (!_isStill2) linear = linear + WideDot(row.moment2, (_body2.*part).angular);
  if (!_isStill1) linear = linear - WideDot(row.moment1, (_body1.*part).angular);
  return linear.Rounded();
}

[[gnu::always_inline]] inline Fixed ContactSolver::Measure(Twist SolverBody::*part,
                                                           const Point& point, int axis) const {
  const Twist &first = _body1.*part, &second = _body2.*part;
  return WithTurning(part, point.rows[axis],
                     WideDot(_axes[axis].direction, second.linear - first.linear));
}

inline void ContactSolver::PushTurning(Twist SolverBody::*part, const Row& row, Fixed amount) {
  if (!_isStill1) (_body1.*part).angular -= row.response1 * amount;
  if (!_isStill2) (_body2.*part).angular += row.response2 * amount;
}

inline void ContactSolver::Push(Twist SolverBody::*part, const Point& point, int axis,
                                Fixed amount) {
  if (amount == 0) return;
  if (!_isStill1) (_body1.*part).linear -= _axes[axis].response1 * amount;
  if (!_isStill2) (_body2.*part).linear += _axes[axis].response2 * amount;
  PushTurning(part, point.rows[axis], amount);
}

// Impulses p_a (N s) along the three axes d_a are together the one impulse J = sum p_a d_a, which
// changes a body's linear velocity by its response times J, component by component (m/s): each
// axis' response is the body's response times that axis.
[[gnu::always_inline]] inline void ContactSolver::PushLinear(const std::array<Fixed, 3>& pushed) {
  if (pushed == std::array<Fixed, 3>{}) return;
  WideVector sum;
  for (int axis = 0; axis < 3; ++axis) sum.Add(_axes[axis].direction, pushed[axis]);
  const Vector3 impulse = sum.Rounded();
  if (!_isStill1) _body1.velocity.linear -= Scale(impulse, _body1.linearResponse);
  if (!_isStill2) _body2.velocity.linear += Scale(impulse, _body2.linearResponse);
}

[[gnu::always_inline]] inline ContactSolver::AxisSpeeds ContactSolver::LinearSpeeds() const {
  const Vector3 relative = _body2.velocity.linear - _body1.velocity.linear;
  return {WideDot(_axes[normal].direction, relative), WideDot(_axes[tangent1].direction, relative),
          WideDot(_axes[tangent2].direction, relative)};
}

// The rows read and push the bodies' velocities themselves.
class ContactSolver::Direct {
 public:
  explicit Direct(ContactSolver& contact) : _contact(contact) {}

  Fixed Measure(const Point& point, int axis) const {
    return _contact.Measure(velocities, point, axis);
  }
  void Push(const Point& point, int axis, Fixed amount) {
    _contact.Push(velocities, point, axis, amount);
  }
  void PushAcross(const Point& point, Fixed amount1, Fixed amount2) {
    Push(point, tangent1, amount1);
    Push(point, tangent2, amount2);
  }

 private:
  ContactSolver& _contact;
};

// While one contact alone is solved, its impulses change its bodies' linear velocities only along
// its three axes d_a, and its rows read no more of them than the relative speeds along those,
// s_a = d_a (v2 - v1) (m/s). A push of p (N s) along d_b changes v2 by p r2_b and v1 by -p r1_b,
// and so s_a by p d_a (r1_b + r2_b) = p K_ab, K being `_coupling`. The speeds are kept so, the
// pushes summed by axis, and the velocities take those sums once, when the pass ends. The turning
// parts are each point's own: the pass keeps the bodies' angular velocities and changes them with
// each push, and gives them back when it ends.
template <bool moves1, bool moves2>
class ContactSolver::Along {
 public:
  explicit Along(ContactSolver& contact)
      : _contact(contact),
        _speeds(contact.LinearSpeeds()),
        _turning1(contact._body1.velocity.angular),
        _turning2(contact._body2.velocity.angular) {}

  Fixed Measure(const Point& point, int axis) const {
    const Row& row = point.rows[axis];
    Product speed = _speeds[axis];
    if (moves2) speed = speed + WideDot(row.moment2, _turning2);
    if (moves1) speed = speed - WideDot(row.moment1, _turning1);
    return speed.Rounded();
  }

  void Push(const Point& point, int axis, Fixed amount) {
    if (amount == 0) return;
    const Row& row = point.rows[axis];
    if (moves1) _turning1 -= row.response1 * amount;
    if (moves2) _turning2 += row.response2 * amount;
    Add(axis, amount);
  }

  /// Along both tangents at once: each body turns by the sum of the two, rounded once.
  void PushAcross(const Point& point, Fixed amount1, Fixed amount2) {
    if (amount1 == 0 && amount2 == 0) return;
    const Row &row1 = point.rows[tangent1], &row2 = point.rows[tangent2];
    const auto sum = [&](const Vector3& response1, const Vector3& response2) {
      WideVector sum;
      sum.Add(response1, amount1);
      sum.Add(response2, amount2);
      return sum.Rounded();
    };
    if (moves1) _turning1 -= sum(row1.response1, row2.response1);
    if (moves2) _turning2 += sum(row1.response2, row2.response2);
    Add(tangent1, amount1);
    Add(tangent2, amount2);
  }

  /// Gives the bodies' velocities what the pass pushed.
  void Finish() {
    _contact.PushLinear(_pushed);
    if (moves1) _contact._body1.velocity.angular = _turning1;
    if (moves2) _contact._body2.velocity.angular = _turning2;
  }

 private:
  /// The linear part of a push.
  void Add(int axis, Fixed amount) {
    _pushed[axis] += amount;
    if (_contact._isDiagonal) {
      _speeds[axis] = _speeds[axis] + Product(_contact._coupling[axis][axis], amount);
      return;
    }
    for (int along = 0; along < 3; ++along) {
      _speeds[along] = _speeds[along] + Product(_contact._coupling[along][axis], amount);
    }
  }

  ContactSolver& _contact;
  AxisSpeeds _speeds;
  std::array<Fixed, 3> _pushed{};

  /// The bodies' angular velocities until the pass ends.
  Vector3 _turning1, _turning2;
};

template <class Speeds>
inline void ContactSolver::SetImpulse(Speeds& speeds, Point& point, int axis, Fixed impulse) {
  speeds.Push(point, axis, impulse - point.rows[axis].impulse);
  point.rows[axis].impulse = impulse;
}

inline Fixed ContactSolver::CurrentGap(const Point& point) const {
  return point.gap + Measure(movements, point, normal);
}

// A gap may close within the slice, but no more than close. A gap g (m) closes in a slice of t
// seconds at g / t (m/s); the normal row lets the bodies approach that fast. The movements stay as
// they are until the slice ends, so this may come after other points' impulses.
//
// Most points overlap and cannot have opened: the gap has grown since the step began by
// n (m2 - m1) + (r2 x n) a2 - (r1 x n) a1, for movements m and turns a, which is at most
// |n|_1 (|m1| + |m2|) + |r x n|_1 (|a1| + |a2|) with the largest parts |.| of each, and |n|_1 is
// below 2. Where even that leaves the gap closed, measuring it would give the same 0.
inline Fixed ContactSolver::AllowedApproach(const Point& point, Fixed slicesPerSecond) const {
  const Fixed opened = _body1.farthest + _body2.farthest + _body1.farthest + _body2.farthest +
                       point.arm * (_body1.turned + _body2.turned) + Fixed::FromRaw(4);
  if (point.gap + opened < closedGap) return Fixed();
  return Max(0, CurrentGap(point) - closedGap) * slicesPerSecond;
}

ContactSolver::ContactSolver(Arbiter& arbiter, SolverBody& body1, SolverBody& body2,
                             const ContactSettings& settings, Side held)
    : _arbiter(arbiter),
      _body1(body1),
      _body2(body2),
      _settings(settings),
      _held(held),
      _isStill1(body1.isStill),
      _isStill2(body2.isStill) {
  const Vector3 side = Perpendicular(arbiter.normal);
  const Matrix3 directions{arbiter.normal, side, Cross(arbiter.normal, side)};
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3& direction = directions.Row(axis);
    _axes[axis] = {direction, Scale(direction, body1.linearResponse),
                   Scale(direction, body2.linearResponse)};
  }
  // K_ab = d_a (r1_b + r2_b) = sum over x, y, z of d_a d_b (l1 + l2), for the bodies' linear
  // responses l. Where l1 + l2 is alike along x, y and z, that is (l1 + l2) d_a d_b, which the
  // axes, at right angles, make zero for a != b.
  const Vector3 both = body1.linearResponse + body2.linearResponse;
  _isDiagonal = both.x == both.y && both.y == both.z;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row != column && _isDiagonal) continue;
      _coupling[row][column] =
          Dot(_axes[row].direction, _axes[column].response1 + _axes[column].response2);
    }
  }
  const AxisSpeeds speeds = LinearSpeeds();
  for (const Contact& contact : arbiter.contacts) {
    // Each point is set up where it stays.
    _points.Emplace();
    Prepare(_points[_points.Size() - 1], contact, speeds);
  }
  if (held == Side::None) return;
  _passing = std::make_unique<Passing>();
  for (int index = 0; index < _points.Size(); ++index) {
    _passing->heldMass[index] = HeldMass(_points[index]);
  }
}

// With the held body standing still, an impulse p (N s) along the normal n changes the upper
// body's speed there by p (1/m + (r x n) I^-1 (r x n)), its own yield alone (m/s per N s). The
// mass that stops it is the inverse of that yield (kg): the held body's much larger yield, which
// would swamp the sum of both, stays out, since what holds it takes the impulse.
Fixed ContactSolver::HeldMass(const Point& point) const {
  const Axis& axis = _axes[normal];
  const Row& row = point.rows[normal];
  const Fixed yield = _held == Side::First
                          ? Dot(axis.direction, axis.response2) + Dot(row.moment2, row.response2)
                          : Dot(axis.direction, axis.response1) + Dot(row.moment1, row.response1);
  return yield > leastYield ? 1 / yield : Fixed();
}

bool ContactSolver::IsSettled(int index) const {
  const Fixed depth = _arbiter.contacts[index].penetration;
  return !_points[index].isImpact && depth > -closedGap && depth < settledDepth;
}

void ContactSolver::Prepare(Point& point, const Contact& contact, const AxisSpeeds& speeds) const {
  const Vector3 arm1 = contact.point1 - _body1.StartPosition();
  const Vector3 arm2 = contact.point2 - _body2.StartPosition();
  for (int index = 0; index < 3; ++index) {
    const Axis& axis = _axes[index];
    Row& row = point.rows[index];
    row.moment1 = Cross(arm1, axis.direction);
    row.moment2 = Cross(arm2, axis.direction);
    if (!_isStill1) row.response1 = _body1.angularResponse * row.moment1;
    if (!_isStill2) row.response2 = _body2.angularResponse * row.moment2;
    // An impulse p (N s) along the axis d at arms r1 and r2 changes the second body's velocity by
    // p d / m2 (m/s) and its spin by p I2^-1 (r2 x d) (rad/s), the first's the other way. The
    // relative speed along d there then changes by p times the yield
    //     1/m1 + 1/m2 + (r1 x d) I1^-1 (r1 x d) + (r2 x d) I2^-1 (r2 x d)   (m/s per N s),
    // and the row's mass, the impulse that changes it by 1 m/s, is the inverse (kg).
    Fixed yield = _coupling[index][index];
    if (!_isStill1) yield += Dot(row.moment1, row.response1);
    if (!_isStill2) yield += Dot(row.moment2, row.response2);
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
  const auto sum = [](const Vector3& v) { return Abs(v.x) + Abs(v.y) + Abs(v.z); };
  point.arm = Max(sum(point.rows[normal].moment1), sum(point.rows[normal].moment2));

  const Material& material = _arbiter.material;
  const auto speed = [&](int axis) {
    return WithTurning(velocities, point.rows[axis], speeds[axis]);
  };
  const bool slides = Max(Abs(speed(tangent1)), Abs(speed(tangent2))) > slidingSpeed;
  point.friction = Max(0, slides ? material.kineticFriction : material.staticFriction);

  const Fixed approach = -speed(normal);
  point.isImpact = approach > _settings.minVelocity;
  if (point.isImpact && material.bounciness > 0) {
    // The speed at the moment of touching, after falling through the gap g (m) under the pull a
    // (m/s^2) that gravity and forces give one body against the other: v^2 = v0^2 + 2 a g. The
    // bounce leaves at e times that, e being the material's bounciness.
    const Fixed pull = Dot(_body1.acceleration - _body2.acceleration, _arbiter.normal);
    point.bounceSpeed = material.bounciness * Sqrt(approach * approach + 2 * pull * point.gap);
  }
}

void ContactSolver::PassLoadTo(std::span<ContactSolver* const> supports, const SolverBody& held) {
  // Which way a push of each contact moves the held body.
  const auto pushOn = [&](const ContactSolver& contact) {
    return &contact._body1 == &held ? -contact._axes[normal].direction
                                    : contact._axes[normal].direction;
  };
  const auto flat = [&](const Contact& contact) {
    const Vector3 place = (contact.point1 + contact.point2) / 2;
    return fixed::Vector2{Dot(place, _axes[tangent1].direction),
                          Dot(place, _axes[tangent2].direction)};
  };
  ShortList<Below, 2 * Manifold::capacity> below;
  for (ContactSolver* support : supports) {
    // Only a support that pushes straight back takes the load without pushing the body aside.
    if (Dot(pushOn(*support), pushOn(*this)) > -straightBack) continue;
    for (int at = 0; at < support->_points.Size(); ++at) {
      if (support->IsSettled(at)) below.Add({support, at, flat(support->_arbiter.contacts[at])});
    }
  }
  // All the points pass their loads on, or none: one that did alone would turn the body above.
  Passing& passing = *_passing;
  bool passes = true;
  for (int index = 0; index < _points.Size() && passes; ++index) {
    passes = passing.heldMass[index] != 0 && IsSettled(index) &&
             FindShares(flat(_arbiter.contacts[index]), below, passing.shares[index]);
  }
  if (!passes) {
    passing.heldMass = {};
    return;
  }
  for (int index = 0; index < _points.Size(); ++index) {
    // The last step's impulse starts this one only as far as the points below start with it too;
    // the held body would otherwise be thrown by the difference.
    Fixed& start = _points[index].rows[normal].impulse;
    for (const Share& share : passing.shares[index]) {
      const Fixed below = share.contact->_points[share.point].rows[normal].impulse;
      const Fixed free = Max(0, below - share.contact->PassingOrNew().carried[share.point]);
      if (free < start * share.part) start = free / share.part;
    }
    for (const Share& share : passing.shares[index]) {
      share.contact->_passing->carried[share.point] += start * share.part;
    }
  }
}

ContactSolver::Passing& ContactSolver::PassingOrNew() {
  if (!_passing) _passing = std::make_unique<Passing>();
  return *_passing;
}

// The load passes on where the point lies within a triangle of points below, which take it in
// the shares that leave the held body neither pushed nor turned. A load p pressing down at x and
// shares w_i p pushing up at the corners x_i, all along the normal n, cancel in force when the
// w_i add up to 1, and in torque when sum w_i (x_i x n) = x x n, that is when sum w_i x_i = x
// across the normal: the w_i are x's barycentric coordinates in the triangle, ratios of areas.
bool ContactSolver::FindShares(fixed::Vector2 place, std::span<const Below> below, Shares& shares) {
  const int count = static_cast<int>(below.size());
  for (int a = 0; a < count; ++a) {
    for (int b = a + 1; b < count; ++b) {
      for (int c = b + 1; c < count; ++c) {
        const fixed::Vector2 toA = below[a].place - place, toB = below[b].place - place,
                             toC = below[c].place - place;
        const Fixed area = Cross(toB - toA, toC - toA);
        if (Abs(area) < leastArea) continue;
        std::array<Fixed, 3> parts{Cross(toB, toC) / area, Cross(toC, toA) / area};
        parts[2] = 1 - parts[0] - parts[1];
        // A point on an edge, as where the corners of stacked boxes meet, lies within.
        if (*std::min_element(parts.begin(), parts.end()) < -onEdge) continue;
        for (Fixed& part : parts) part = part < leastPart ? Fixed() : part;
        const Fixed sum = parts[0] + parts[1] + parts[2];
        parts[0] = parts[0] / sum, parts[1] = parts[1] / sum, parts[2] = 1 - parts[0] - parts[1];
        shares = {Share{below[a].contact, below[a].point, parts[0]},
                  Share{below[b].contact, below[b].point, parts[1]},
                  Share{below[c].contact, below[c].point, parts[2]}};
        return true;
      }
    }
  }
  return false;
}

bool ContactSolver::PassesLoad() const {
  return _passing && std::ranges::any_of(_passing->heldMass, [](Fixed mass) { return mass != 0; });
}

// Nothing is read in between, so each body turns once, by the sum of all the rows' pushes.
void ContactSolver::WarmStart() {
  std::array<Fixed, 3> pushed{};
  WideVector turn1, turn2;
  for (const Point& point : _points) {
    for (int axis = 0; axis < 3; ++axis) {
      const Fixed impulse = point.rows[axis].impulse;
      if (impulse == 0) continue;
      if (!_isStill1) turn1.Add(point.rows[axis].response1, impulse);
      if (!_isStill2) turn2.Add(point.rows[axis].response2, impulse);
      pushed[axis] += impulse;
    }
  }
  if (!_isStill1) _body1.velocity.angular -= turn1.Rounded();
  if (!_isStill2) _body2.velocity.angular += turn2.Rounded();
  PushLinear(pushed);
}

template <class Speeds>
void ContactSolver::RestartImpacts(Speeds& speeds) {
  for (int index = 0; index < _points.Size(); ++index) {
    if (!_points[index].isImpact) continue;
    // What is passed on from above stays.
    const Fixed carried = _passing ? _passing->carried[index] : Fixed();
    for (int axis = 0; axis < 3; ++axis) {
      SetImpulse(speeds, _points[index], axis, axis == normal ? carried : Fixed());
    }
  }
}

// Always going one way round the points would set tall stacks swaying, so the way turns with each
// slice. Where loads pass on, other contacts' bodies move in the midst of the pass, and so its
// rows read the velocities themselves.
void ContactSolver::Solve(const Timing& timing, bool isBackward) {
  const Fixed slicesPerSecond = timing.slicesPerSecond;
  if (_passing) {
    Direct speeds(*this);
    RestartImpacts(speeds);
    for (int turn = 0; turn < _points.Size(); ++turn) {
      SolvePassing(isBackward ? _points.Size() - 1 - turn : turn, slicesPerSecond);
    }
    for (Point& point : _points) SolveFriction(speeds, point);
    return;
  }
  if (_isStill1) {
    if (_isStill2) return SolveAlong<Along<false, false>>(isBackward, slicesPerSecond);
    return SolveAlong<Along<false, true>>(isBackward, slicesPerSecond);
  }
  if (_isStill2) return SolveAlong<Along<true, false>>(isBackward, slicesPerSecond);
  SolveAlong<Along<true, true>>(isBackward, slicesPerSecond);
}

template <class Pass>
void ContactSolver::SolveAlong(bool isBackward, Fixed slicesPerSecond) {
  Pass speeds(*this);
  RestartImpacts(speeds);
  if (isBackward) {
    for (int index = _points.Size() - 1; index >= 0; --index) {
      SolveNormal(speeds, _points[index], slicesPerSecond);
    }
  } else {
    for (Point& point : _points) SolveNormal(speeds, point, slicesPerSecond);
  }
  for (Point& point : _points) SolveFriction(speeds, point);
  speeds.Finish();
}

template <class Speeds>
[[gnu::always_inline]] inline void ContactSolver::SolveNormal(Speeds& speeds, Point& point,
                                                              Fixed slicesPerSecond) {
  // The row stops any faster approach than allowed with its mass times the excess, an impulse
  // that only ever pushes.
  const Fixed allowedApproach = AllowedApproach(point, slicesPerSecond);
  const Row& row = point.rows[normal];
  const Fixed excess = -speeds.Measure(point, normal) - allowedApproach;
  SetImpulse(speeds, point, normal, Max(0, row.impulse + row.mass * excess));
  point.hasPushed |= row.impulse > 0;
}

void ContactSolver::SolvePassing(int index, Fixed slicesPerSecond) {
  Point& point = _points[index];
  const Fixed allowedApproach = AllowedApproach(point, slicesPerSecond);
  const Row& row = point.rows[normal];
  const Fixed heldMass = _passing->heldMass[index];
  const Fixed excess =
      -(heldMass != 0 ? HeldSpeed(point) : Measure(velocities, point, normal)) - allowedApproach;
  const Fixed before = row.impulse;
  Direct speeds(*this);
  SetImpulse(
      speeds, point, normal,
      Max(_passing->carried[index], row.impulse + (heldMass != 0 ? heldMass : row.mass) * excess));
  point.hasPushed |= row.impulse > 0;
  if (heldMass == 0) return;
  for (const Share& share : _passing->shares[index]) {
    share.contact->Bear(share.point, (row.impulse - before) * share.part);
  }
}

inline Fixed ContactSolver::HeldSpeed(const Point& point) const {
  const Row& row = point.rows[normal];
  const Product linear =
      WideDot(_axes[normal].direction, _body2.velocity.linear - _body1.velocity.linear);
  return (_held == Side::First ? linear + WideDot(row.moment2, _body2.velocity.angular)
                               : linear - WideDot(row.moment1, _body1.velocity.angular))
      .Rounded();
}

void ContactSolver::Bear(int index, Fixed load) {
  Point& point = _points[index];
  Fixed& carried = _passing->carried[index];
  const Fixed now = Max(0, carried + load);
  Direct speeds(*this);
  SetImpulse(speeds, point, normal, point.rows[normal].impulse + now - carried);
  carried = now;
  point.hasPushed |= point.rows[normal].impulse > 0;
}

// Coulomb's cone: the friction impulse (N s) across the normal is at most mu times the normal
// impulse of the moment. Each tangent row asks for the impulse that stops the sliding along it,
// its mass times the speed; where the two together leave the cone, they are scaled back onto its
// rim, which keeps their direction against the motion. Both rows share one mass, 1 / (the larger
// yield), so that the impulse they ask for points straight against the sliding even when the
// bodies yield differently along the two tangents.
template <class Speeds>
inline void ContactSolver::SolveFriction(Speeds& speeds, Point& point) {
  const Fixed most = point.friction * point.rows[normal].impulse;
  const auto toStop = [&](int axis) {
    const Row& row = point.rows[axis];
    return most > 0 ? row.impulse - row.mass * speeds.Measure(point, axis) : Fixed();
  };
  fixed::Vector2 impulse{toStop(tangent1), toStop(tangent2)};
  if (Abs(impulse.x) + Abs(impulse.y) > most) {
    const Fixed size = Length(impulse);
    if (size > most) impulse *= most / size;
  }
  speeds.PushAcross(point, impulse.x - point.rows[tangent1].impulse,
                    impulse.y - point.rows[tangent2].impulse);
  point.rows[tangent1].impulse = impulse.x;
  point.rows[tangent2].impulse = impulse.y;
}

// An overlap d (m) deeper than the allowance is undone by a share b (the bias) of it a pass, at
// most `furthest`, by moving the bodies rather than by speeding them apart: the normal row's mass
// times that distance is a positional impulse (kg m), which moves each body by its own share, as
// an impulse would change its velocity. No energy comes of it.
bool ContactSolver::Separate(Fixed furthest) {
  bool moved = false;
  for (int index = 0; index < _points.Size(); ++index) {
    const Point& point = _points[index];
    const Fixed excess = -CurrentGap(point) - _settings.allowedPenetration;
    if (excess <= 0) continue;
    const Fixed closing = Min(excess * _settings.bias, furthest);
    const Fixed heldMass = _passing ? _passing->heldMass[index] : Fixed();
    if (heldMass == 0) {
      Push(movements, point, normal, point.rows[normal].mass * closing);
    } else {
      MoveUpper(point, heldMass * closing);
    }
    moved = true;
  }
  return moved;
}

void ContactSolver::MoveUpper(const Point& point, Fixed amount) {
  // The held body stays where it is: what holds it would only push it back.
  const Row& row = point.rows[normal];
  if (_held == Side::First) {
    _body2.movement.linear += _axes[normal].response2 * amount;
    _body2.movement.angular += row.response2 * amount;
  } else {
    _body1.movement.linear -= _axes[normal].response1 * amount;
    _body1.movement.angular -= row.response1 * amount;
  }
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
