/*
 * Carries the scene's components through one physics step, in the plane or in space. `FixedStep`
 * plans the bodies, brings the solver in line with the plans, steps it, turns touches into
 * contacts, writes the motions back and reports last. `_simulated` lasts from step to step: its
 * plans show which bodies to rebuild, and its motions show what was changed from outside in
 * between.
 */
#include "platform/contacts/world.h"

#include <utility>

#include "platform/contacts/settings.h"
#include "platform/engine/time.h"

namespace tamrik::contacts {

template <class Vector>
World<Vector>::World()
    : _solver(std::same_as<Vector, Vector2> ? MakePlaneSolver() : MakeSpaceSolver()) {}

template <class Vector>
void World<Vector>::FixedStep() {
  const Settings<Vector>& settings = Physics<Vector>::settings;
  if (!settings.autoSimulation) return;

  const Plans plans = PlanBodies();
  const bool disturbed = UpdateSolver(plans);
  // A sleeping body would not notice that its support has gone or that gravity has turned. The
  // exchange stands first so that `_gravity` is stored even if `disturbed` is true.
  if (std::exchange(_gravity, settings.gravity) != settings.gravity || disturbed) {
    for (const auto& entry : _simulated) entry.second.body->Wake();
  }
  auto contacts = Identify(_solver->Step(float{engine::Time::fixedStep}));
  MoveObjects(plans);
  // Last: only here do scripts run, and they may change anything.
  _reporter.Report(std::move(contacts));
}

template <class Vector>
Motion World<Vector>::ReadMotion(const Planned& planned) {
  Motion motion{{planned.transform->Position(), planned.transform->Rotation()}};
  // A lone collider has no rigid body to read, and a kinematic one counts as mass 0; both keep the
  // default velocities.
  if (planned.plan.mass > 0) {
    motion.velocity = planned.rigidbody->_velocity;
    motion.angularVelocity = planned.rigidbody->_angularVelocity;
  }
  return motion;
}

template <class Vector>
auto World<Vector>::PlanBodies() const -> Plans {
  Plans plans;
  for (const auto& [id, body] : rigidbodies) {
    plans[id] = {&body->GetTransform(),
                 body.get(),
                 {.mass = body->isKinematic ? 0 : body->Mass(), .useGravity = body->useGravity}};
  }
  for (const auto& [id, collider] : colliders) {
    const auto body = collider->AttachedRigidbody();
    // Colliders of one rigid body gather under its id, and a lone collider gets an entry under its
    // own.
    Planned& planned = plans[body ? body->InstanceId() : id];
    if (!body) planned.transform = &collider->GetTransform();
    planned.plan.shapes.push_back(collider->ShapeOn(*planned.transform));
  }
  for (auto& [id, planned] : plans) {
    const int layer = planned.transform->Owner().Layer();
    planned.plan.layerBit = 1u << layer;
    planned.plan.ignoredLayers = Physics<Vector>::layers.IgnoredBy(layer);
  }
  // A body left out here is also dropped from the solver, and is added again once its pose is back
  // within reach.
  std::erase_if(plans,
                [](const auto& entry) { return !IsWithinReach(ReadMotion(entry.second).pose); });
  return plans;
}

template <class Vector>
bool World<Vector>::UpdateSolver(const Plans& plans) {
  // A body whose plan differs is erased here and built anew in the loop below, from the
  // components' motion.
  bool disturbed = 0 < std::erase_if(_simulated, [&](const auto& entry) {
                     const auto planned = plans.find(entry.first);
                     return planned == plans.end() || planned->second.plan != entry.second.plan;
                   });
  for (const auto& [id, planned] : plans) {
    const Motion motion = ReadMotion(planned);
    Simulated& simulated = _simulated[id];
    if (!simulated.body) {
      simulated = {planned.plan, motion, _solver->Add(planned.plan, motion)};
      disturbed |= planned.plan.mass == 0;
    } else if (motion != simulated.motion) {
      // A new velocity wakes this body alone; a new pose may have taken support from others, so it
      // disturbs all.
      disturbed |= motion.pose != simulated.motion.pose;
      simulated.motion = motion;
      simulated.body->SetMotion(motion);
      simulated.body->Wake();
    }
  }
  return disturbed;
}

template <class Vector>
auto World<Vector>::Identify(const std::vector<Touch>& touches) const ->
    typename ContactReporter<Vector>::Contacts {
  typename ContactReporter<Vector>::Contacts contacts;
  for (Touch touch : touches) {
    // Gives a pair the same key whichever way round the solver names it: (7, 3) becomes (3, 7),
    // with the normal turned to match.
    if (touch.first > touch.second) touch = {touch.second, touch.first, touch.point, -touch.normal};
    const auto& first = colliders.at(touch.first);
    const auto& second = colliders.at(touch.second);
    const auto firstBody = first->AttachedRigidbody();
    const auto secondBody = second->AttachedRigidbody();
    if (!firstBody && !secondBody) continue;

    const auto velocity = [](const auto& body) { return body ? body->Velocity() : Vector(0); };
    const bool isTrigger = first->isTrigger || second->isTrigger;
    // The velocity is that of the second relative to the first: 3 against 1 along an axis gives 2.
    contacts.insert(
        {{touch.first, touch.second, isTrigger},
         {first, {second, velocity(secondBody) - velocity(firstBody), touch.point, touch.normal}}});
  }
  return contacts;
}

template <class Vector>
void World<Vector>::MoveObjects(const Plans& plans) {
  for (const auto& [id, planned] : plans) {
    if (planned.plan.mass == 0) continue;
    Simulated& simulated = _simulated[id];
    const Motion motion = simulated.body->GetMotion();
    planned.transform->SetPosition(motion.pose.position);
    planned.transform->SetRotation(motion.pose.rotation);
    planned.rigidbody->_velocity = Bounded(motion.velocity);
    planned.rigidbody->_angularVelocity = Bounded(motion.angularVelocity);
    // Read back from the components, not kept from the solver: if a transform stored a slightly
    // different value, the next step would take that for a change from outside.
    simulated.motion = ReadMotion(planned);
  }
}

template class World<Vector2>;
template class World<Vector3>;

}  // namespace tamrik::contacts
