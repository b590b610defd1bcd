#pragma once

#include <vector>

#include "platform/physics2d/solver/contact_solver.h"
#include "platform/physics2d/solver/contact_tracker.h"

namespace tamrik::physics2d {

/// Keeps fast bodies from passing through others. After the islands have moved, it takes the
/// impacts along the bodies' sweeps in order of time: the bodies go back to where they met,
/// collide, and travel on for the rest of the step.
class ImpactSolver {
 public:
  ImpactSolver(WorldState& state, const WorldSettings& settings)
      : _state(state), _settings(settings), _tracker(state, settings) {}

  void Solve(Fixed seconds);

 private:
  struct Bystander {
    Body* body;
    Sweep sweep;
    Transform transform;
  };

  Contact* EarliestImpact();
  std::optional<Fixed> FindImpact(const Contact& contact) const;
  void RewindMovers(const Contact& contact, Fixed time);
  void GatherContacts(Fixed time);
  void Collide(Fixed time, Fixed seconds);
  bool IsMover(const Body& body) const;

  WorldState& _state;
  const WorldSettings& _settings;
  ContactTracker _tracker;
  ContactSolver _contactSolver;

  /// The dynamic bodies of the impact at hand.
  std::vector<Body*> _movers;
  std::vector<Contact*> _contacts;
  /// Kinematic bodies that were rewound to meet them, as they must be again afterwards.
  std::vector<Bystander> _bystanders;
};

}  // namespace tamrik::physics2d
