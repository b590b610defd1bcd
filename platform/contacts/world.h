#pragma once

#include <map>

#include "platform/contacts/contact_reporter.h"
#include "platform/contacts/solvers/solver.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system.h"

namespace tamrik::contacts {

/// Keeps a solver's bodies like the scene's components. Components announce no change: each step
/// plans every body afresh, and replaces those whose plan differs.
template <class Vector>
class World final : public engine::System {
 public:
  World();

  void FixedStep() override;

  /// Those that run, by instance id.
  std::map<int, std::shared_ptr<Collider<Vector>>> colliders;
  std::map<int, std::shared_ptr<Rigidbody<Vector>>> rigidbodies;

 private:
  /// A rigid body with its colliders, or a collider that has none.
  struct Planned {
    engine::Transform* transform = nullptr;
    Rigidbody<Vector>* rigidbody = nullptr;
    BodyPlan plan;
  };
  struct Simulated {
    BodyPlan plan;
    Motion motion;  ///< As the components had it after the last step.
    std::unique_ptr<Solver::Body> body;
  };
  /// By the instance id of the rigid body or the lone collider.
  using Plans = std::map<int, Planned>;

  static Motion ReadMotion(const Planned& planned);
  Plans PlanBodies() const;
  /// True if anything has changed that could disturb a resting body.
  bool UpdateSolver(const Plans& plans);
  typename ContactReporter<Vector>::Contacts Identify(const std::vector<Touch>& touches) const;
  void MoveObjects(const Plans& plans);

  std::unique_ptr<Solver> _solver;
  std::map<int, Simulated> _simulated;
  Vector _gravity{};
  ContactReporter<Vector> _reporter;
};

}  // namespace tamrik::contacts
