#pragma once

#include <array>

#include "platform/physics2d/body.h"

namespace tamrik::physics2d {

/// A quantity that a joint controls, such as a distance or an angle, at the bodies' present poses.
struct Measure {
  /// How the quantity changes as one body moves and turns.
  struct Gradient {
    Vector2 linear;
    Fixed angular;
  };

  /// Two bodies, and two more for a gear.
  static constexpr int maxBodies = 4;

  Measure operator*(Fixed factor) const;
  Measure operator+(const Measure& other) const;
  Measure operator-(Fixed amount) const { return {value - amount, gradients}; }

  Fixed value;
  std::array<Gradient, maxBodies> gradients{};
};

enum class LimitState { Inactive, AtLower, AtUpper, Equal };

/// The scalar constraints that one joint puts on its bodies. Each kind of joint only says what it
/// measures and what must hold; all are solved here, in one way.
///
/// Every row is made orthogonal to the locked rows before it, so one pass over the rows solves
/// them together exactly, however long a lever couples them. Hence locks come first.
class JointRows {
 public:
  using Bodies = std::array<Body*, Measure::maxBodies>;

  /// Where a joint has fewer bodies, or is tied to the world, a static one stands in.
  JointRows(const Bodies& bodies, Fixed seconds) : _bodies(bodies), _seconds(seconds) {}

  // Measures between two of the bodies, by their place in the list. Anchors and axes are in their
  // own body's frame.

  /// The angle of the second less that of the first.
  Measure Angle(int first = 0, int second = 1) const;
  /// How far anchor B lies from anchor A along a direction that is fixed in the world.
  Measure Offset(Vector2 anchorA, Vector2 anchorB, Vector2 direction) const;
  /// The same along an axis that turns with the first body.
  Measure Slide(Vector2 anchorA, Vector2 anchorB, Vector2 axis, int first = 0,
                int second = 1) const;
  Measure Distance(Vector2 anchorA, Vector2 anchorB) const;
  /// From a point of the world to an anchor on one body.
  Measure DistanceFrom(Vector2 point, Vector2 anchor, int body) const;

  const Body& BodyAt(int place) const { return *_bodies[place]; }
  Fixed Seconds() const { return _seconds; }

  // The rows. `impulse` is the joint's own record of the row, which warms up the next step.

  /// Keeps `error` at zero.
  void Lock(const Measure& error, Fixed& impulse);
  /// Holds two anchors together, with two rows.
  void Pin(Vector2 anchorA, Vector2 anchorB, Fixed& impulseX, Fixed& impulseY);
  /// Keeps `measure` within its bounds.
  LimitState Limit(const Measure& measure, Fixed lower, Fixed upper, Fixed& impulse);
  /// Pulls `error` to zero like a spring of that frequency, in hertz.
  void Spring(const Measure& error, Fixed frequency, Fixed dampingRatio, Fixed& impulse);
  /// A spring if it has a frequency.
  void LockOrSpring(const Measure& error, Fixed frequency, Fixed dampingRatio, Fixed& impulse) {
    frequency > 0 ? Spring(error, frequency, dampingRatio, impulse) : Lock(error, impulse);
  }
  /// Changes `measure` at that speed, with no more than that force. `softness` from 0 up is how
  /// much it gives under load.
  void Drive(const Measure& measure, Fixed speed, Fixed maxForce, Fixed* impulse,
             Fixed softness = 0);
  /// Bounds the force of the last two rows as one vector.
  void BoundLastTwo(Fixed maxForce);

  void WarmStart();
  void SolveVelocities();
  /// Writes the impulses back to the joint and gives their size.
  Fixed StoreImpulses();
  /// Moves the bodies towards the locks and limits. True if they were there already.
  bool CorrectPositions();

 private:
  static constexpr int maxRows = 4;

  struct Row {
    Measure measure;
    /// How much of each earlier locked row was taken out of `measure`.
    std::array<Fixed, maxRows> overlaps;
    Fixed* record = nullptr;
    Fixed impulse;
    Fixed least = Fixed::Smallest();
    Fixed most = Fixed::Largest();
    Fixed inverseMass;
    Fixed mass;
    Fixed speed;
    Fixed softness;
    /// What position correction takes away.
    Fixed error;
    bool isLocked = false;
  };

  Row& Add(const Measure& measure, Fixed* impulse);
  Measure Along(Vector2 direction, Vector2 pointA, Vector2 pointB, int first, int second) const;
  Fixed Coupling(const Measure& a, const Measure& b) const;
  Fixed Speed(const Row& row) const;
  void SetImpulse(Row& row, Fixed impulse);
  void BoundPair();

  Bodies _bodies;
  Fixed _seconds;
  std::array<Row, maxRows> _rows;
  int _rowCount = 0;
  int _pairStart = none;
  Fixed _pairBound;
};

}  // namespace tamrik::physics2d
