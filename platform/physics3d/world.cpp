/*
 * Holds the contents of a world and guards when they may change. `Step` runs the stepper, then
 * reports contacts, then calls the updateables; only the first of these forbids adding, removing,
 * cloning and restoring, while a nested `Step` is refused throughout. `Clone` and `Restore` copy
 * bodies, constraints and collisions out and back, and `Hash` condenses the moving state into one
 * number for comparing runs.
 */
#include "platform/physics3d/world.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/fixed/state_hash.h"
#include "platform/physics3d/solver/stepper.h"

namespace tamrik::physics3d {
namespace {

// Objects that are in no world, or in this one, pass. One in another world would otherwise be
// claimed away from it.
template <class Object>
void CheckNotTaken(const Roster<Object>& roster, const World& world) {
  for (const auto& object : roster) {
    if (object->Space() && object->Space() != &world) {
      throw Error("the clone holds something that is in another world now");
    }
  }
}

template <class Object, class State>
void Save(const Roster<Object>& live, Roster<Object>& roster, std::vector<State>& states) {
  roster = live;
  states.clear();
  for (const auto& object : live) states.push_back(object->State());
}

/// Returns the roster that it replaced.
template <class Object, class State>
Roster<Object> Load(Roster<Object>& live, const Roster<Object>& roster,
                    const std::vector<State>& states, World& world) {
  Roster<Object> replaced = std::exchange(live, roster);
  // Releasing comes before claiming: an object in both rosters must end up belonging to the world.
  replaced.Claim(nullptr);
  live.Claim(&world);
  for (int index = 0; index < live.Size(); ++index) live[index]->SimulatedState() = states[index];
  return replaced;
}

}  // namespace

World::World() : _stepper(std::make_unique<Stepper>(_contents, settings)) {}

World::~World() {
  // Others may still hold these objects, which must not go on pointing at a world that is gone.
  _contents.bodies.Claim(nullptr);
  _contents.constraints.Claim(nullptr);
  _contents.motors.Claim(nullptr);
}

void World::SetTimeStep(std::shared_ptr<TimeStepSettings> timeStep) {
  if (!timeStep) throw Error("a world needs time-step settings");
  _timeStep = std::move(timeStep);
}

void World::Add(const std::shared_ptr<WorldObject>& object) {
  CheckNotSolving();
  if (object->Space()) throw Error("the object is in a world already");

  if (const auto body = std::dynamic_pointer_cast<Body>(object)) {
    _contents.bodies.Add(body, *this);
    body->Edit().boundingBox = body->GetShape().Bounds(body->State().pose);
  } else if (const auto constraint = std::dynamic_pointer_cast<Constraint>(object)) {
    AddConstraint(constraint);
  } else if (const auto motor = std::dynamic_pointer_cast<Motor>(object)) {
    _contents.motors.Add(motor, *this);
  } else if (const auto updateable = std::dynamic_pointer_cast<Updateable>(object)) {
    _updateables.Add(updateable, *this);
    updateable->OnAdditionToSpace(*this);
  }
}

void World::AddConstraint(std::shared_ptr<Constraint> constraint) {
  if (constraint->Body1()->Space() != this || constraint->Body2()->Space() != this) {
    throw Error("add a constraint's bodies to the world before the constraint");
  }
  constraint->WakeBodies();
  _contents.constraints.Add(std::move(constraint), *this);
}

void World::Remove(WorldObject& object) {
  CheckNotSolving();
  if (object.Space() != this) throw Error("the object is not in this world");

  if (auto* body = dynamic_cast<Body*>(&object)) {
    RemoveBody(*body);
  } else if (dynamic_cast<Constraint*>(&object)) {
    _contents.constraints.Remove(object)->WakeBodies();
  } else if (dynamic_cast<Motor*>(&object)) {
    _contents.motors.Remove(object);
  } else if (auto* updateable = dynamic_cast<Updateable*>(&object)) {
    // The share that `Remove` returns keeps the updateable alive until its callback is done.
    _updateables.Remove(*updateable)->OnRemovalFromSpace(*this);
  }
}

void World::RemoveBody(Body& body) {
  // Goes from the back, as a removal shifts down whatever comes after it; the indices still to
  // visit stay right.
  for (int index = Constraints().Size() - 1; index >= 0; --index) {
    Constraint& constraint = *Constraints()[index];
    if (constraint.Body1().get() == &body || constraint.Body2().get() == &body) Remove(constraint);
  }
  // The arbiters and the broad-phase entry go before the body itself: waking the neighbours and
  // `IndexOf` both look it up in the roster.
  std::erase_if(_contents.collisions.arbiters, [&](const Arbiter& arbiter) {
    if (arbiter.bodies.first != body.Id() && arbiter.bodies.second != body.Id()) return false;
    WakeBodiesOf(arbiter, _contents);
    return true;
  });
  _contents.collisions.broadPhase.Remove(Bodies().IndexOf(body.Id()));
  bodyRemoved(_contents.bodies.Remove(body));
}

void World::Step() {
  if (_isStepping) throw Error("a world cannot be stepped from within its own step");
  // A listener may drop the last other share in the world.
  const auto self = weak_from_this().lock();
  _isStepping = true;
  const ScopeExit finish([&] { _isStepping = false; });

  const Timing timing(_timeStep->stepDuration, std::clamp(_timeStep->solverIterations, 1,
                                                          TimeStepSettings::maximumIterations));
  // With a slice of zero the world stands still and reports no contacts, but its updateables are
  // still called.
  if (timing.slice > 0) {
    Solve(timing);
    // The events are gathered into a list first, because a listener may add or remove objects and
    // so change the arbiters.
    for (const ContactEvent& event : TakeContactEvents()) Guarded([&] { contactReported(event); });
  }
  _updateables.Update();
}

void World::Solve(const Timing& timing) {
  _isSolving = true;
  const ScopeExit finish([&] { _isSolving = false; });
  _stepper->Step(timing);
}

void World::CheckNotSolving() const {
  if (_isSolving) throw Error("a material blender cannot add, remove, clone or restore");
}

std::vector<ContactEvent> World::TakeContactEvents() {
  std::vector<ContactEvent> events;
  const bool isHeard = static_cast<bool>(contactReported);
  const auto report = [&](ContactPhase phase, const Arbiter& arbiter) {
    if (!isHeard) return;
    events.push_back({phase, Bodies().Find(arbiter.bodies.first),
                      Bodies().Find(arbiter.bodies.second), arbiter});
  };

  for (const Arbiter& arbiter : _stepper->Ended()) {
    if (arbiter.wasReported) report(ContactPhase::Exit, arbiter);
  }
  for (Arbiter& arbiter : _contents.collisions.arbiters) {
    if (arbiter.isTouching) {
      report(arbiter.wasReported ? ContactPhase::Stay : ContactPhase::Enter, arbiter);
    } else if (arbiter.wasReported) {
      report(ContactPhase::Exit, arbiter);
    }
    // Kept up even when nobody listens, so a listener set later hears Stay for a contact that
    // already lasts. Over steps touching, touching, apart, a contact gives Enter, Stay, Exit, and
    // nothing more while it stays apart.
    arbiter.wasReported = arbiter.isTouching;
  }
  return events;
}

void World::WakeAll() {
  for (const auto& body : Bodies()) body->SimulatedState().Wake();
}

std::optional<RayCastResult> World::RayCast(const Ray& ray, Fixed maximumLength,
                                            const RayFilter& filter) const {
  const auto results = RayCastAll(ray, maximumLength, filter);
  return results.empty() ? std::nullopt : std::optional(results.front());
}

std::vector<RayCastResult> World::RayCastAll(const Ray& ray, Fixed maximumLength,
                                             const RayFilter& filter) const {
  std::vector<RayCastResult> results;
  // A zero direction has no unit form, so it hits nothing. The unit ray below makes
  // `maximumLength` reach equally far for (0, 0, 2) and (0, 0, 1).
  if (ray.direction == Vector3()) return results;

  const Ray unitRay{ray.position, Normalized(ray.direction)};
  for (const auto& body : Bodies()) {
    const BodyState& state = body->State();
    if (state.disabled) continue;
    const auto hit = CastRay(unitRay, maximumLength, state.shape, state.pose);
    if (hit) results.push_back({body, *hit});
  }
  // The sort is stable, so that bodies hit at equal distances keep their roster order and repeated
  // runs agree.
  std::ranges::stable_sort(results, {}, [](const auto& result) { return result.hit.distance; });
  // Last, because the filter is the game's and may change the world.
  if (filter) std::erase_if(results, [&](const auto& result) { return !filter(result.body); });
  return results;
}

// Motors and updateables are not part of a clone, so `Restore` leaves the world's own as they are.
void World::Clone(WorldClone& clone) const {
  CheckNotSolving();
  clone.checksum.reset();
  Save(_contents.bodies, clone.bodies, clone.bodyStates);
  Save(_contents.constraints, clone.constraints, clone.constraintStates);
  clone.constraintBodies.clear();
  for (const auto& constraint : Constraints()) {
    clone.constraintBodies.push_back({constraint->Body1()->Id(), constraint->Body2()->Id()});
  }
  clone.collisions = _contents.collisions;
  clone.contactSettings = settings.contacts;
}

void World::Restore(const WorldClone& clone) {
  CheckNotSolving();
  // Both checks come before any change, so a refused restore leaves the world as it was.
  CheckNotTaken(clone.bodies, *this);
  CheckNotTaken(clone.constraints, *this);

  const auto self = weak_from_this().lock();
  const Roster<Body> before = Load(_contents.bodies, clone.bodies, clone.bodyStates, *this);
  Load(_contents.constraints, clone.constraints, clone.constraintStates, *this);
  _contents.collisions = clone.collisions;
  // Listeners are told only once everything is in place. If the world held bodies 1 and 2 and the
  // clone holds 1 and 3, only 2 is without a world now and is reported; 1 was claimed again.
  for (const auto& body : before) {
    if (!body->Space()) bodyRemoved(body);
  }
}

// The contact impulses are included because they carry over into the next step. Constraints and
// motors are not: a difference there shows only once it has changed a body or a contact.
uint64_t World::Hash() const {
  fixed::StateHash hash;
  for (const auto& owner : Bodies()) {
    const BodyState& body = owner->State();
    hash.Add(owner->Id(), body.pose.position, body.pose.orientation, body.linearVelocity,
             body.angularVelocity, body.inactiveTime, body.isActive);
  }
  for (const Arbiter& arbiter : Arbiters()) {
    hash.Add(arbiter.bodies.first, arbiter.bodies.second, arbiter.isTouching);
    for (const Contact& contact : arbiter.contacts) {
      hash.Add(contact.normalImpulse, contact.tangentImpulse);
    }
  }
  return hash.Value();
}

}  // namespace tamrik::physics3d
