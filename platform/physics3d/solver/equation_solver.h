#pragma once

#include "platform/physics3d/solver/solver_body.h"

namespace tamrik::physics3d {

/// Solves the rows of one constraint or motor together, slice after slice.
class EquationSolver {
 public:
  /// `impulse` is the first guess.
  EquationSolver(SolverBody& body1, SolverBody& body2, const Vector3& impulse)
      : _body1(body1), _body2(body2), _impulse(impulse) {}

  const SolverBody& Body1() const { return _body1; }
  const SolverBody& Body2() const { return _body2; }
  const Vector3& Impulse() const { return _impulse; }

  /// Takes this slice's equation, and turns the impulse that the bodies carry over to match it.
  void Begin(const Equation& equation);

  /// Takes another equation within the same slice, keeping the impulse.
  void Turn(const Equation& equation);
  void Solve(const Timing& timing);

 private:
  void Apply(const Vector3& impulse);

  /// How an impulse on each row changes the rate of each.
  Matrix3 Coupling() const;
  Vector3 Limited(Vector3 impulse, const Timing& timing) const;

  SolverBody& _body1;
  SolverBody& _body2;
  Equation _equation;
  Vector3 _impulse;
};

}  // namespace tamrik::physics3d
