#pragma once

#include <vector>

#include "platform/fixed/matrix2.h"
#include "platform/physics2d/world_state.h"

namespace tamrik::physics2d {

/// Sequential impulses for a set of touching contacts, and a separate pass that pushes overlapping
/// bodies apart without giving them speed.
class ContactSolver {
 public:
  void Clear() { _constraints.clear(); }

  /// At the bodies' present poses and velocities. The contact must stay where it is until `Clear`.
  void Add(WorldState& state, Contact& contact);

  /// Begins with the impulses of the last step.
  void WarmStart();
  void SolveVelocities();
  void StoreImpulses();

  /// Takes `share` of each overlap away. True if none was worth another pass.
  bool CorrectPositions(Fixed share);

 private:
  /// One direction at one point.
  struct Row {
    /// The torque on each body for a unit impulse.
    Fixed armA, armB;
    Fixed mass;
    Fixed speed;
    Fixed impulse;
    /// The change in each body's velocity and spin for a unit impulse, B's way.
    Vector2 moveA, moveB;
    Fixed spinA, spinB;
    /// The direction and arms times `mass`, and `speed` times `mass`: the impulse that a velocity
    /// calls for, in one rounding.
    Vector2 pull;
    Fixed pullA, pullB;
    Fixed pullSpeed;
  };

  struct Constraint {
    /// The velocities of the two bodies.
    struct Motion {
      Vector2 linearA;
      Fixed angularA;
      Vector2 linearB;
      Fixed angularB;
    };

    WorldPoint Locate(int point) const {
      return contact->manifold.Locate(point, a->transform, radiusA, b->transform, radiusB);
    }
    Fixed Coupling(const Row& first, const Row& second) const;
    Fixed Coupling(Fixed firstArmA, Fixed firstArmB, Fixed secondArmA, Fixed secondArmB) const;
    Fixed SetArms(Row& row, Vector2 point, Vector2 direction) const;
    void PrepareRow(Row& row, Vector2 direction) const;
    void PrepareSpins(Row& row) const;
    static void PrepareOwnPull(Row& row, Vector2 direction);
    Motion Load() const;
    void Store(const Motion& motion);
    static Fixed Shortfall(const Motion& motion, const Row& row, Vector2 direction);
    static Fixed ImpulseShort(const Motion& motion, const Row& row);
    static void SetImpulse(Motion& motion, Row& row, Fixed impulse);
    void SolveFriction(Motion& motion);
    void SolveEachPoint(Motion& motion);
    void SolveBothPoints(Motion& motion);

    Body* a;
    Body* b;
    Contact* contact;
    Vector2 normal;
    Fixed friction;
    int pointCount;
    /// The two points are far enough apart to be solved as one problem.
    bool isBlock;
    std::array<Row, 2> pushes, rubs;
    fixed::Matrix2 coupling;
    Fixed radiusA, radiusB;
  };

  std::vector<Constraint> _constraints;
};

}  // namespace tamrik::physics2d
