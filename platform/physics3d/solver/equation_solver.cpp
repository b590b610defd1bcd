#include "platform/physics3d/solver/equation_solver.h"

namespace tamrik::physics3d {
namespace {

// Every row gives way by at least this share of the most yielding one. That keeps the system
// solvable when rows are unused or an axis is frozen.
constexpr int leastGiveDivisor = 4096;

// The share of the last slice's impulse that the next one starts from. All of it would be the best
// guess for a load at rest, but along a chain with a heavy end the guesses would echo from row to
// row and grow, slice after slice. With 0.9, a row that is no longer needed lets go of its impulse
// within some twenty slices (0.9^20 is about 0.12), while for a steady load each slice has only the
// tenth it dropped to find again.
constexpr Fixed warmShare = 0.9_fx;

// Softer than this is as good as slack, and would overflow when divided by a slice.
constexpr Fixed softest = 10000;

}  // namespace

void EquationSolver::Begin(const Equation& equation) {
  Apply(-_impulse);
  _equation = equation;
  _impulse = _impulse * warmShare;
  Apply(_impulse);
}

void EquationSolver::Turn(const Equation& equation) {
  Apply(-_impulse);
  _equation = equation;
  Apply(_impulse);
}

// For the rows J of an equation, the coupling K = J M^-1 J^T (m/s per N s) says how an impulse
// along each row changes the speed along each. A soft constraint gives way by `softness` s
// (m/s per N) under a force F, which over a slice of t seconds is the impulse P = F t, so it asks
// for  J v + (s / t) P = goalRate. With the impulse so far P0 and the rate now J v, the change
// dP = (K + (s / t) 1)^-1 (goalRate - J v - (s / t) P0)  meets it: (s / t) is the give. Rigid
// rows give way a little all the same, by 1/4096 of the stiffest row's coupling, so that K plus
// the give is never singular.
void EquationSolver::Solve(const Timing& timing) {
  const Matrix3 coupling = Coupling();
  const Fixed largest = Max(coupling.x.x, Max(coupling.y.y, coupling.z.z));
  if (largest <= 0) return;
  const Fixed give =
      Max(Min(_equation.softness, softest) * timing.slicesPerSecond, largest / leastGiveDivisor);

  const Twist &velocity1 = _body1.velocity, &velocity2 = _body2.velocity;
  const Vector3 rate = _equation.linear * (velocity2.linear - velocity1.linear) +
                       _equation.angular2 * velocity2.angular -
                       _equation.angular1 * velocity1.angular;
  const Vector3 change = Inverse(coupling + Matrix3::Diagonal({give, give, give})) *
                         (_equation.goalRate - rate - _impulse * give);

  const Vector3 impulse = Limited(_impulse + change, timing);
  Apply(impulse - _impulse);
  _impulse = impulse;
}

void EquationSolver::Apply(const Vector3& impulse) {
  const Vector3 push = _equation.linear.TransposedTimes(impulse);
  _body1.velocity.linear -= Scale(push, _body1.linearResponse);
  _body2.velocity.linear += Scale(push, _body2.linearResponse);
  _body1.velocity.angular -= _body1.angularResponse * _equation.angular1.TransposedTimes(impulse);
  _body2.velocity.angular += _body2.angularResponse * _equation.angular2.TransposedTimes(impulse);
}

Matrix3 EquationSolver::Coupling() const {
  const auto through = [](const Matrix3& rows, const Matrix3& response) {
    return rows * response * Transposed(rows);
  };
  return through(_equation.linear,
                 Matrix3::Diagonal(_body1.linearResponse + _body2.linearResponse)) +
         through(_equation.angular1, _body1.angularResponse) +
         through(_equation.angular2, _body2.angularResponse);
}

Vector3 EquationSolver::Limited(Vector3 impulse, const Timing& timing) const {
  if (Sign(impulse.x) * _equation.forceSign < 0) impulse.x = 0;
  if (_equation.maximumForce == Fixed::Largest()) return impulse;
  const Fixed most = _equation.maximumForce * timing.slice, size = Length(impulse);
  return size > most ? impulse * (most / size) : impulse;
}

}  // namespace tamrik::physics3d
