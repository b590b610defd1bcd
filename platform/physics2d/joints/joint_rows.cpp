/*
 * Builds the scalar rows of one joint and solves them by impulses on its bodies. A joint's
 * Constrain states what it measures through Lock, Limit, Spring or Drive; these all go through
 * Add, which takes out of the new row what earlier locks already control. WarmStart then turns the
 * recorded impulses into those of the orthogonal rows, SolveVelocities improves them and
 * StoreImpulses turns them back, so the three run in that order. CorrectPositions works on the
 * rows' errors instead of their speeds.
 */
#include "platform/physics2d/joints/joint_rows.h"

namespace tamrik::physics2d {

Measure Measure::operator*(Fixed factor) const {
  Measure scaled{value * factor};
  for (int i = 0; i < maxBodies; ++i) {
    scaled.gradients[i] = {gradients[i].linear * factor, gradients[i].angular * factor};
  }
  return scaled;
}

Measure Measure::operator+(const Measure& other) const {
  Measure sum{value + other.value, gradients};
  for (int i = 0; i < maxBodies; ++i) {
    sum.gradients[i].linear += other.gradients[i].linear;
    sum.gradients[i].angular += other.gradients[i].angular;
  }
  return sum;
}

Measure JointRows::Angle(int first, int second) const {
  Measure angle{BodyAt(second).sweep.angle - BodyAt(first).sweep.angle};
  angle.gradients[first].angular = -1;
  angle.gradients[second].angular = 1;
  return angle;
}

// The direction counts as fixed. A turning body moves its point by the lever from the centre of
// mass, hence the cross products. The first body's signs are reversed, because its motion along
// the direction shortens the offset.
Measure JointRows::Along(Vector2 direction, Vector2 pointA, Vector2 pointB, int first,
                         int second) const {
  Measure offset{Dot(pointB - pointA, direction)};
  offset.gradients[first] = {-direction, -Cross(pointA - BodyAt(first).sweep.center, direction)};
  offset.gradients[second] = {direction, Cross(pointB - BodyAt(second).sweep.center, direction)};
  return offset;
}

Measure JointRows::Offset(Vector2 anchorA, Vector2 anchorB, Vector2 direction) const {
  return Along(direction, BodyAt(0).transform * anchorA, BodyAt(1).transform * anchorB, 0, 1);
}

Measure JointRows::Slide(Vector2 anchorA, Vector2 anchorB, Vector2 axis, int first,
                         int second) const {
  const Vector2 direction = BodyAt(first).transform.rotation * axis;
  const Vector2 pointB = BodyAt(second).transform * anchorB;
  // The rail bears the load where the slider is, not where it is anchored.
  Measure slide = Along(direction, pointB, pointB, first, second);
  // Along was given the same point twice and so left the value at zero. Its gradients already hold
  // for an axis that turns with the first body.
  slide.value = Dot(pointB - BodyAt(first).transform * anchorA, direction);
  return slide;
}

Measure JointRows::Distance(Vector2 anchorA, Vector2 anchorB) const {
  const Vector2 pointA = BodyAt(0).transform * anchorA, pointB = BodyAt(1).transform * anchorB;
  return Along(Normalized(pointB - pointA), pointA, pointB, 0, 1);
}

Measure JointRows::DistanceFrom(Vector2 point, Vector2 anchor, int body) const {
  const Vector2 end = BodyAt(body).transform * anchor;
  const Vector2 direction = Normalized(end - point);
  Measure distance{Dot(end - point, direction)};
  distance.gradients[body] = {direction, Cross(end - BodyAt(body).sweep.center, direction)};
  return distance;
}

void JointRows::Lock(const Measure& error, Fixed& impulse) {
  Row& row = Add(error, &impulse);
  // Add has already put in minus the share of the earlier locks' errors, so this must add and not
  // assign.
  row.error += error.value;
  row.isLocked = true;
}

void JointRows::Pin(Vector2 anchorA, Vector2 anchorB, Fixed& impulseX, Fixed& impulseY) {
  Lock(Offset(anchorA, anchorB, {1, 0}), impulseX);
  Lock(Offset(anchorA, anchorB, {0, 1}), impulseY);
}

LimitState JointRows::Limit(const Measure& measure, Fixed lower, Fixed upper, Fixed& impulse) {
  // Bounds that meet or cross leave no range, so the row becomes a lock at the lower one.
  if (upper <= lower) {
    Lock(measure - lower, impulse);
    return LimitState::Equal;
  }
  // Halving first keeps the sum in range when a bound is the smallest or largest number. With
  // Smallest and 5 the midpoint lies far below zero, so a length of 4 counts as near the upper
  // bound.
  const bool nearLower = measure.value < lower / 2 + upper / 2;
  const Fixed excess = measure.value - (nearLower ? lower : upper);
  const Fixed room = nearLower ? excess : -excess;

  // Near the upper bound the impulse may only lower the measure, near the lower one only raise it.
  Row& row = Add(measure, &impulse);
  (nearLower ? row.least : row.most) = 0;
  if (room > 0) {
    // It may use up the room that is left, but no more.
    constexpr Fixed ampleRoom = 1000;
    // With bounds 0 and 10 and a measure of 8, excess is -2, so the measure may grow by 2 within
    // this step before the row pushes back.
    row.speed = Clamp(-excess, -ampleRoom, ampleRoom) / _seconds;
    row.error = 0;
  } else {
    // Outside the bounds the target speed stays zero, which stops the measure from going further,
    // and CorrectPositions takes the excess away.
    row.error += excess;
  }
  if (room > slop) return LimitState::Inactive;
  return nearLower ? LimitState::AtLower : LimitState::AtUpper;
}

// An implicit spring and damper, in the form that does not depend on the mass.
void JointRows::Spring(const Measure& error, Fixed frequency, Fixed dampingRatio, Fixed& impulse) {
  // At 1 hertz, a damping ratio of 0.5 and a step of 0.02 seconds, omega is 6.28 and drag 1.126,
  // so an error of 1 asks for a speed of -5.58 with a softness of 7.07.
  const Fixed omega = fixed::twoPi * frequency;
  const Fixed drag = 2 * dampingRatio + omega * _seconds;
  Drive(error, -error.value * (omega / drag), Fixed::Largest(), &impulse,
        InverseOrZero(omega * _seconds * drag));
}

void JointRows::Drive(const Measure& measure, Fixed speed, Fixed maxForce, Fixed* impulse,
                      Fixed softness) {
  Row& row = Add(measure, impulse);
  row.speed = speed;
  row.error = 0;
  row.softness = softness * row.inverseMass;
  row.mass = InverseOrZero(row.inverseMass + row.softness);
  // Times the step, the largest force would turn into a real bound, so the row keeps its open
  // ones.
  if (maxForce == Fixed::Largest()) return;
  row.most = Max(maxForce, 0) * _seconds;
  row.least = -row.most;
}

void JointRows::BoundLastTwo(Fixed maxForce) {
  // Finds the pair by the row count, so it must be called right after the two rows are stated.
  _pairStart = _rowCount - 2;
  _pairBound = Max(maxForce, 0) * _seconds;
}

JointRows::Row& JointRows::Add(const Measure& measure, Fixed* impulse) {
  Row& row = _rows[_rowCount];
  row.measure = measure;
  row.record = impulse;
  for (int i = 0; i < _rowCount; ++i) {
    if (!_rows[i].isLocked) continue;
    // The share of the lock that the new row contains. Left in, solving the row would disturb the
    // lock. Rows that are not locked stay in, since their impulses may be clamped.
    row.overlaps[i] = Coupling(row.measure, _rows[i].measure) * _rows[i].mass;
    row.measure = row.measure + _rows[i].measure * -row.overlaps[i];
    row.error -= _rows[i].error * row.overlaps[i];
  }
  row.inverseMass = Coupling(row.measure, row.measure);
  // A row that the locks already settle is left with nothing but rounding errors.
  constexpr Fixed negligible = Fixed::FromRaw(64);
  if (row.inverseMass <= negligible) row.inverseMass = 0;
  row.mass = InverseOrZero(row.inverseMass);
  ++_rowCount;
  return row;
}

/// The speed of `a` that a unit impulse on `b` causes.
Fixed JointRows::Coupling(const Measure& a, const Measure& b) const {
  Fixed sum;
  for (int i = 0; i < Measure::maxBodies; ++i) {
    const Inertia& inertia = BodyAt(i).inertia;
    sum += Dot(a.gradients[i].linear, b.gradients[i].linear) * inertia.inverseMass +
           a.gradients[i].angular * inertia.inverseMoment * b.gradients[i].angular;
  }
  return sum;
}

Fixed JointRows::Speed(const Row& row) const {
  Fixed speed;
  for (int i = 0; i < Measure::maxBodies; ++i) {
    const auto& [linear, angular] = row.measure.gradients[i];
    speed += Dot(linear, BodyAt(i).linearVelocity) + angular * BodyAt(i).angularVelocity;
  }
  return speed;
}

void JointRows::SetImpulse(Row& row, Fixed impulse) {
  const Fixed change = impulse - row.impulse;
  row.impulse = impulse;
  for (int i = 0; i < Measure::maxBodies; ++i) {
    const auto& [linear, angular] = row.measure.gradients[i];
    _bodies[i]->Push(linear * change, angular * change);
  }
}

// The joint records the impulses of the rows as it stated them; these two convert to the
// orthogonal rows and back.
void JointRows::WarmStart() {
  std::array<Fixed, maxRows> impulses;
  for (int i = 0; i < _rowCount; ++i) {
    const Row& row = _rows[i];
    // A limit may have changed sides since the record was made; an impulse of the wrong sign is
    // then clamped to zero.
    if (row.record && row.mass != 0) impulses[i] = Clamp(*row.record, row.least, row.most);
    // With records 2 and 4 and an overlap of 0.5, the lock gets 2 + 0.5 * 4 = 4. StoreImpulses
    // later gives back 4 - 0.5 * 4 = 2.
    for (int j = 0; j < i; ++j) impulses[j] += row.overlaps[j] * impulses[i];
  }
  for (int i = 0; i < _rowCount; ++i) SetImpulse(_rows[i], impulses[i]);
}

Fixed JointRows::StoreImpulses() {
  Product sumOfSquares(0, 0);
  // Backwards, so that the later rows have taken their shares out before a row is recorded.
  for (int i = _rowCount - 1; i >= 0; --i) {
    const Row& row = _rows[i];
    if (row.record) *row.record = row.impulse;
    for (int j = 0; j < i; ++j) _rows[j].impulse -= row.overlaps[j] * row.impulse;
    sumOfSquares = sumOfSquares + Product(row.impulse, row.impulse);
  }
  return sumOfSquares.SquareRoot();
}

// Backwards, so that a limit has the last word over a motor that is stated after it.
void JointRows::SolveVelocities() {
  for (int i = _rowCount - 1; i >= 0; --i) {
    Row& row = _rows[i];
    const Fixed shortfall = row.speed - Speed(row) - row.softness * row.impulse;
    SetImpulse(row, Clamp(row.impulse + row.mass * shortfall, row.least, row.most));
    // The second of the pair was solved just before, so both impulses are up to date here.
    if (i == _pairStart) BoundPair();
  }
}

void JointRows::BoundPair() {
  Row &first = _rows[_pairStart], &second = _rows[_pairStart + 1];
  // Impulses 3 and 4 with a bound of 2.5 have size 5 and become 1.5 and 2, which keeps their
  // direction.
  const Fixed size = Length(Vector2{first.impulse, second.impulse});
  if (size <= _pairBound) return;
  SetImpulse(first, first.impulse * (_pairBound / size));
  SetImpulse(second, second.impulse * (_pairBound / size));
}

bool JointRows::CorrectPositions() {
  Fixed worst;
  for (int i = 0; i < _rowCount; ++i) {
    if (_rows[i].mass != 0) worst = Max(worst, Abs(_rows[i].error));
  }
  // All rows are scaled alike, or they would no longer add up to the joint's correction.
  const Fixed share = worst > maxCorrection ? maxCorrection / worst : 1;
  Measure total;
  for (int i = 0; i < _rowCount; ++i) {
    const Row& row = _rows[i];
    total = total + row.measure * Clamp(-row.error * share * row.mass, row.least, row.most);
  }
  // The gradients hold for the poses they were measured at, so the bodies move once, by the sum.
  for (int i = 0; i < Measure::maxBodies; ++i) {
    _bodies[i]->Shift(total.gradients[i].linear, total.gradients[i].angular);
  }
  // Judges the errors from before this move, so another round needs rows built anew.
  return worst <= slop;
}

}  // namespace tamrik::physics2d
