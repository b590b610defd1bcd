#pragma once

#include <memory>
#include <span>

#include "platform/fixed/vector2.h"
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
  /// The body that stands, through other contacts, on something that does not move.
  enum class Side { None, First, Second };

  ContactSolver(Arbiter& arbiter, SolverBody& body1, SolverBody& body2,
                const ContactSettings& settings, Side held);

  /// The points of this contact pass the other body's load straight on to the points of
  /// `supports`, the contacts that the held body stands on, around them; or, where any point
  /// cannot, none does.
  void PassLoadTo(std::span<ContactSolver* const> supports, const SolverBody& held);
  bool PassesLoad() const;

  /// In the first slice: applies the impulses that the last step ended with.
  void WarmStart();

  /// `isBackward` goes round the points the other way.
  void Solve(const Timing& timing, bool isBackward);

  /// One pass each, after the last slice. They say whether they changed anything.
  bool Separate(Fixed furthest);
  bool Bounce();

  /// The arbiter whose contacts these are.
  const Arbiter& Source() const { return _arbiter; }

  /// Leaves the outcome in the arbiter.
  void Finish();

 private:
  /// The normal or a tangent, and what an impulse of 1 along it does to the linear velocities.
  struct Axis {
    Vector3 direction;
    Vector3 response1, response2;
  };

  /// A share of a load passed on to a point of another contact.
  struct Share {
    ContactSolver* contact = nullptr;
    int point = 0;
    Fixed part;
  };

  /// A point of a contact below, flat on the plane across the normal.
  struct Below {
    ContactSolver* contact = nullptr;
    int point = 0;
    fixed::Vector2 place;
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

    /// The larger sum of the normal row's moments' parts, in metres.
    Fixed arm;

    /// The bodies are closing fast, so this slice's impulse is no guide to the next one's.
    bool isImpact = false;
    bool hasPushed = false;
    Fixed bounceSpeed, bounceImpulse;
  };

  using Shares = std::array<Share, 3>;

  /// By point, for the few contacts whose loads pass on or that take such a load.
  struct Passing {
    /// The normal row's mass as if the held body could not move; 0 where nothing passes on.
    std::array<Fixed, Manifold::capacity> heldMass{};

    /// The points below that take the load, each its share.
    std::array<Shares, Manifold::capacity> shares{};

    /// What of the impulse is a load passed on from above, which the point may not give up.
    std::array<Fixed, Manifold::capacity> carried{};
  };

  /// The relative linear speeds along the three axes, in full.
  using AxisSpeeds = std::array<fixed::Product, 3>;
  AxisSpeeds LinearSpeeds() const;

  /// Fills in a point that starts as the default; `speeds` are the bodies' `LinearSpeeds`.
  void Prepare(Point& point, const Contact& contact, const AxisSpeeds& speeds) const;
  Fixed HeldMass(const Point& point) const;
  bool IsSettled(int index) const;
  static bool FindShares(fixed::Vector2 place, std::span<const Below> below, Shares& shares);
  Passing& PassingOrNew();
  void Bear(int index, Fixed load);

  /// The rows' speeds and pushes of one pass: `Direct` on the bodies' velocities as they are,
  /// `Along` with the linear parts kept on the contact's axes until the pass ends, for bodies that
  /// move or not.
  class Direct;
  template <bool moves1, bool moves2>
  class Along;

  /// Where loads pass on: the change of a held point's impulse goes on to the points below.
  void SolvePassing(int index, Fixed slicesPerSecond);

  /// The normal speed, leaving out how the held body turns.
  Fixed HeldSpeed(const Point& point) const;
  /// Points that were struck start the slice afresh.
  template <class Speeds>
  void RestartImpacts(Speeds& speeds);
  template <class Pass>
  void SolveAlong(bool isBackward, Fixed slicesPerSecond);
  template <class Speeds>
  void SolveNormal(Speeds& speeds, Point& point, Fixed slicesPerSecond);
  template <class Speeds>
  void SolveFriction(Speeds& speeds, Point& point);
  template <class Speeds>
  void SetImpulse(Speeds& speeds, Point& point, int axis, Fixed impulse);
  Fixed CurrentGap(const Point& point) const;
  Fixed AllowedApproach(const Point& point, Fixed slicesPerSecond) const;

  /// For velocities or movements, as `part` says.
  Fixed Measure(Twist SolverBody::*part, const Point& point, int axis) const;
  void Push(Twist SolverBody::*part, const Point& point, int axis, Fixed amount);

  /// The row's speed from the relative `linear` speed along its axis and the bodies' turning.
  Fixed WithTurning(Twist SolverBody::*part, const Row& row, fixed::Product linear) const;
  void PushTurning(Twist SolverBody::*part, const Row& row, Fixed amount);

  /// Moves the body above a held one, as a separation by `amount` along the normal would.
  void MoveUpper(const Point& point, Fixed amount);

  /// Changes the linear velocities as impulses of `pushed` along the three axes would.
  void PushLinear(const std::array<Fixed, 3>& pushed);

  Arbiter& _arbiter;
  SolverBody& _body1;
  SolverBody& _body2;
  const ContactSettings& _settings;
  Side _held;

  /// The bodies' `isStill`: the rows leave out their parts, which are zero, and so change no bit.
  bool _isStill1, _isStill2;
  std::array<Axis, 3> _axes;

  /// How an impulse of 1 along the axis of the column changes the relative linear speed along the
  /// axis of the row (m/s per N s). Zero off the diagonal where `_isDiagonal`.
  std::array<std::array<Fixed, 3>, 3> _coupling{};
  bool _isDiagonal = true;
  ShortList<Point, Manifold::capacity> _points;

  std::unique_ptr<Passing> _passing;
};

}  // namespace tamrik::physics3d
