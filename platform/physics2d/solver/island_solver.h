#pragma once

#include <vector>

#include "platform/physics2d/edge_lists.h"
#include "platform/physics2d/solver/contact_solver.h"
#include "platform/physics2d/world_settings.h"

namespace tamrik::physics2d {

/// Moves the world one island at a time: a group of bodies that contacts and joints connect, and
/// that wakes and sleeps as one. It keeps nothing between steps but its memory.
class IslandSolver {
 public:
  IslandSolver(WorldState& state, const WorldSettings& settings)
      : _state(state), _settings(settings) {}

  /// Gives the joints that broke.
  std::vector<JointKey> Solve(Fixed seconds);

 private:
  void Gather(int seed);
  void Enlist(int body);
  bool IsActive(const Joint& joint) const;

  void SolveVelocities(Fixed seconds, std::vector<JointKey>& broken);
  bool CorrectPositions(Fixed seconds);
  void UpdateSleep(Fixed seconds, bool isSettled);

  WorldState& _state;
  const WorldSettings& _settings;

  EdgeLists _contactEdges, _jointEdges;
  /// By body index.
  enum class Mark : uint8_t { Unseen, Listed, Done };
  std::vector<Mark> _marks;

  // The island at hand.
  std::vector<int> _bodies;
  std::vector<Contact*> _contacts;
  std::vector<Joint*> _joints;
  /// Of each of its bodies: where it stood at the start of the step.
  struct Pose {
    Transform start;
    bool isStart = false;
    Fixed angle;
  };
  std::vector<Pose> _poses;

  Body _ground;
  ContactSolver _contactSolver;
  std::vector<JointRows> _jointRows;
};

}  // namespace tamrik::physics2d
