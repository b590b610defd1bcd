#pragma once

#include <vector>

#include "platform/physics3d/solver/contact_solver.h"
#include "platform/physics3d/solver/equation_solver.h"
#include "platform/physics3d/solver/islands.h"
#include "platform/physics3d/world_contents.h"

namespace tamrik::physics3d {

/// Takes the bodies of an island through one step. It keeps only working memory.
///
/// Each iteration is one pass over the constraints and contacts, after which the bodies move on by
/// a slice of the step. For the same work, that holds stacks and chains far more stiffly than
/// iterating over the whole step at once.
class IslandSolver {
 public:
  IslandSolver(WorldContents& contents, const WorldSettings& settings)
      : _contents(contents), _settings(settings) {}

  void Solve(const Island& island, const Timing& timing);

 private:
  void Gather(const Island& island, const Timing& timing);
  void AddContacts(const Island& island, const Timing& timing);
  void FindDepths(const Island& island);
  int DepthOf(int body) const;

  /// Whether the island's bodies differ enough in mass for any to be held.
  bool MayHold(const Island& island) const;

  /// The lower body of the two, where it is dynamic, stands on something else and is far lighter
  /// than the upper one; or -1.
  int HeldBodyOf(const Arbiter& arbiter) const;
  SolverBody& SolverBodyOf(int index, const Timing& timing);
  void SolveSlice(int slice, const Timing& timing);
  void BeginConstraints(Aim aim, const Timing& timing);
  void Scatter(const Island& island);

  struct ConstraintEntry {
    ConstraintState& state;
    EquationSolver solver;
    bool isRigid;
  };
  struct MotorEntry {
    const Motor& motor;
    EquationSolver solver;
  };

  WorldContents& _contents;
  const WorldSettings& _settings;

  /// The island's own, in its order, and then the others that it touches.
  std::vector<SolverBody> _bodies;

  /// By index in the world: where a body is in `_bodies`. Right only for the island's own.
  std::vector<int> _places;

  std::vector<ContactSolver> _contacts;

  /// By index in the world: how many contacts away a body stands from one that does not move, or
  /// `unheld`. Right only for the island's own.
  std::vector<int> _depths;
  static constexpr int unheld = 1 << 20;
  std::vector<ContactSolver*> _supports;
  bool _mayHold = false;

  std::vector<ConstraintEntry> _constraints;
  std::vector<MotorEntry> _motors;
};

}  // namespace tamrik::physics3d
