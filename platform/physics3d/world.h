#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/event.h"
#include "platform/physics3d/collision/ray_cast.h"
#include "platform/physics3d/updateable.h"
#include "platform/physics3d/world_clone.h"

namespace tamrik::physics3d {

class Stepper;

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  std::shared_ptr<Body> body1, body2;

  /// Whether it is a trigger, the normal from `body1` toward `body2`, and the points.
  Arbiter arbiter;
};

struct RayCastResult {
  std::shared_ptr<Body> body;
  RayHit hit;
};

/// Says whether a ray may hit a body. Unset, it may hit any, triggers included.
using RayFilter = Callback<bool(std::shared_ptr<Body>)>;

/// A deterministic rigid-body world, stepped on the calling thread. The same calls in the same
/// order give the same bits on every machine.
class World : public std::enable_shared_from_this<World> {
 public:
  World();
  ~World();

  WorldSettings settings;

  /// Never null.
  const std::shared_ptr<TimeStepSettings>& TimeStep() const { return _timeStep; }
  void SetTimeStep(std::shared_ptr<TimeStepSettings> timeStep);

  /// Raised once a step has moved the bodies, for each pair that began, went on or ceased to touch,
  /// sleeping ones included. A listener may do anything to the world but step it; its failure is
  /// logged, and the step goes on. Removing a body ends its contacts unannounced.
  Event<const ContactEvent&> contactReported;

  /// Raised after a body has left, by `Remove` or by `Restore`.
  Event<std::shared_ptr<Body>> bodyRemoved;

  /// Fails if the object is in a world already, or is a constraint whose bodies are not in this
  /// one.
  void Add(const std::shared_ptr<WorldObject>& object);

  /// Fails unless the object is in this world. A body takes its constraints with it.
  void Remove(WorldObject& object);

  /// In the order of their ids. Each roster counts its own ids, from 0 in a new world.
  const Roster<Body>& Bodies() const { return _contents.bodies; }
  const Roster<Constraint>& Constraints() const { return _contents.constraints; }
  const std::vector<Arbiter>& Arbiters() const { return _contents.collisions.arbiters; }

  /// Advances by `TimeStep()->stepDuration`, reports contacts, and then calls the updateables.
  void Step();

  /// Sleeping bodies do not notice a change of `settings` by themselves.
  void WakeAll();

  /// The direction may have any length but 0. Hits come nearest first.
  std::optional<RayCastResult> RayCast(const Ray& ray, Fixed maximumLength,
                                       const RayFilter& filter = {}) const;
  std::vector<RayCastResult> RayCastAll(const Ray& ray, Fixed maximumLength,
                                        const RayFilter& filter = {}) const;

  /// Leaves the clone without a checksum.
  void Clone(WorldClone& clone) const;

  /// Bodies and constraints that were added since the clone leave, and those removed since return.
  /// Fails, changing nothing, if one of those is in another world by now.
  void Restore(const WorldClone& clone);

  /// Of the motion and sleep of every body and the impulses of every contact. Worlds that have
  /// drifted apart by a single bit all but surely differ in it.
  uint64_t Hash() const;

 private:
  void AddConstraint(std::shared_ptr<Constraint> constraint);
  void RemoveBody(Body& body);
  void Solve(const Timing& timing);
  void CheckNotSolving() const;
  std::vector<ContactEvent> TakeContactEvents();

  WorldContents _contents;
  UpdateableManager _updateables;
  std::shared_ptr<TimeStepSettings> _timeStep = std::make_shared<TimeStepSettings>();
  std::unique_ptr<Stepper> _stepper;
  bool _isStepping = false;
  bool _isSolving = false;
};

}  // namespace tamrik::physics3d
