#pragma once

#include "platform/physics3d/collision/arbiter.h"
#include "platform/physics3d/settings.h"
#include "platform/physics3d/solver/solver_body.h"

namespace tamrik::physics3d {

/// Solves the contacts of one pair of bodies through a step, by sequential impulses.
///
/// Velocities only ever stop the bodies from coming closer. Overlaps are undone by moving them,
/// which adds no energy, and bounces come last, when the impacts are over.
class ContactSolver {
 public:
  ContactSolver(Arbiter& arbiter, SolverBody& body1, SolverBody& body2,
                const ContactSettings& settings);

  /// In the first slice: applies the impulses that the last step ended with.
  void WarmStart();

  /// `isBackward` goes round the points the other way.
  void Solve(const Timing& timing, bool isBackward);

  /// One pass each, after the last slice. They say whether they changed anything.
  bool Separate(Fixed furthest);
  bool Bounce();

  /// Leaves the outcome in the arbiter.
  void Finish();

 private:
  /// The normal or a tangent, and what an impulse of 1 along it does to the linear velocities.
  struct Axis {
    Vector3 direction;
    Vector3 response1, response2;
  };

  /// An axis at one point, with the angular parts.
  struct Row {
    Vector3 moment1, moment2;
    Vector3 response1, response2;
    Fixed mass;
    Fixed impulse;
  };

  struct Point {
    std::array<Row, 3> rows;
    Fixed gap;
    Fixed friction;

    /// The bodies are closing fast, so this slice's impulse is no guide to the next one's.
    bool isImpact = false;
    bool hasPushed = false;
    Fixed bounceSpeed, bounceImpulse;
  };

  Point Prepared(const Contact& contact) const;
  void SolveNormal(Point& point, Fixed slicesPerSecond);
  void SolveFriction(Point& point);
  void SetImpulse(Point& point, int axis, Fixed impulse);
  Fixed CurrentGap(const Point& point) const;

  /// For velocities or movements, as `part` says.
  Fixed Measure(Twist SolverBody::*part, const Point& point, int axis) const;
  void Push(Twist SolverBody::*part, const Point& point, int axis, Fixed amount);

  Arbiter& _arbiter;
  SolverBody& _body1;
  SolverBody& _body2;
  const ContactSettings& _settings;
  std::array<Axis, 3> _axes;
  ShortList<Point, Manifold::capacity> _points;
};

}  // namespace tamrik::physics3d
