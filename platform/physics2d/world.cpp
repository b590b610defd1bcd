/*
 * Edits a 2D world, steps it and reads out the result, all on one WorldState that the tracker and
 * both solvers share. Its arrays refer to each other by index, so adding or removing must keep
 * their order and indexes in step. Changes to a body's type or surface, or to a joint, go through
 * Review, which wakes the bodies concerned and may flag contacts and proxies. The next Step brings
 * the contacts up to date, runs the island solver, looks for new pairs and runs the impact solver.
 */
#include "platform/physics2d/world.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/base/error.h"
#include "platform/fixed/state_hash.h"

namespace tamrik::physics2d {
namespace {

void CheckLayer(const Surface& surface) {
  if (surface.layer < 0 || surface.layer >= layerCount) {
    throw Error("a layer must be from 0 to {}", layerCount - 1);
  }
}

// Weights the parts' centroids by mass into one center, then shifts each part's inertia to it by
// the parallel axis theorem. Masses 1 and 3 with centroids at x = 0 and x = 4 put the center at 3
// and add 1 * 9 + 3 * 1 = 12 to the moment. The center is summed in place, so it must start at
// zero.
void GiveMass(Body& body, const std::vector<FixtureDefinition>& fixtures) {
  Fixed mass, moment;
  Vector2& center = body.sweep.localCenter;
  for (const auto& [shape, surface] : fixtures) mass += shape.massData.mass;
  if (mass <= 0) return body.SetInertia(1, 0);
  for (const auto& [shape, surface] : fixtures) {
    center += shape.massData.centroid * (shape.massData.mass / mass);
  }
  for (const auto& [shape, surface] : fixtures) {
    const MassData& part = shape.massData;
    moment += part.inertia + part.mass * LengthSquared(part.centroid - center);
  }
  body.SetInertia(mass, moment);
}

void Place(Body& body, Vector2 position, Fixed angle) {
  body.transform = {position, Rotation::Of(angle)};
  body.sweep.center = body.transform * body.sweep.localCenter;
  body.sweep.angle = angle;
  body.sweep.Restart(0);
  body.Wake();
}

// A null joint fails both tests and ends in the throw, so a lookup's result can be passed in
// unchecked.
GearJoint::Side GearSide(const Joint* joint) {
  if (const auto* hinge = joint ? std::get_if<RevoluteJoint>(&joint->kind) : nullptr) {
    return {joint->key,     false, joint->bodyA,         hinge->anchorA,
            hinge->anchorB, {},    hinge->referenceAngle};
  }
  if (const auto* rail = joint ? std::get_if<PrismaticJoint>(&joint->kind) : nullptr) {
    return {joint->key,    true,       joint->bodyA,        rail->anchorA,
            rail->anchorB, rail->axis, rail->referenceAngle};
  }
  throw Error("a gear couples revolute and prismatic joints only");
}

}  // namespace

// Bodies and their fixtures.

Body& World::AddBody(const BodyDefinition& definition) {
  // The checks come before the first change, so a refused definition leaves the world as it was.
  for (const auto& [shape, surface] : definition.fixtures) CheckLayer(surface);
  // Subtracting from INT_MAX cannot overflow as adding to the counter could: with the counter at
  // INT_MAX - 2, two fixtures still fit and three are refused.
  if (_state.bodyCounter == INT_MAX ||
      definition.fixtures.size() > size_t(INT_MAX - _state.fixtureCounter)) {
    throw Error("the world has run out of ids");
  }
  // A new id is higher than those before it, so appending keeps the array sorted for the binary
  // search by id.
  Body& body = _state.bodies.emplace_back();
  body.id = _state.bodyCounter++;
  body.type = definition.type;
  body.firstFixture = int(_state.fixtures.size());
  // The order counts: Place needs the local center that GiveMass finds, and AddFixture takes its
  // bounds at the transform that Place sets.
  GiveMass(body, definition.fixtures);
  Place(body, definition.position, definition.angle);
  for (const FixtureDefinition& fixture : definition.fixtures) AddFixture(body, fixture);
  return body;
}

// Records the last index in the array as the fixture's body, so it suits only a body that has just
// been appended. Proxy ids go in by child order, which is how ForEachProxy pairs them with the
// shape's children.
void World::AddFixture(Body& body, const FixtureDefinition& definition) {
  const int id = _state.fixtureCounter++;
  _state.fixtures.push_back({id, int(_state.bodies.size()) - 1, int(_state.proxyIds.size()),
                             std::make_shared<const Shape>(definition.shape), definition.surface});
  ++body.fixtureCount;
  int child = 0;
  for (const Convex& convex : definition.shape.children) {
    _state.proxyIds.push_back(
        _state.broadPhase.Add({convex.BoundsAt(body.transform), id, child++}));
  }
  _state.hasNewFixture = true;
}

void World::RemoveBody(int id) {
  const int index = _state.IndexOfBody(id);
  if (index == none) return;
  // Joints go first, because reviewing them looks this body up by id.
  RemoveJointsOf(id);
  const Body& body = _state.bodies[index];

  std::erase_if(_state.contacts, [&](const Contact& contact) {
    if (contact.a.body != index && contact.b.body != index) return false;
    // Both indexes less the removed one give the other body: for 2 and 5 with 2 removed, 2 + 5 - 2
    // = 5.
    if (contact.Pushes()) _state.bodies[contact.a.body + contact.b.body - index].Wake();
    return true;
  });
  // The contacts that stay hold indexes into arrays about to shrink. If body 2 goes with its 3
  // fixtures, a side at body 4 and fixture 9 moves to body 3 and fixture 6.
  for (Contact& contact : _state.contacts) {
    for (Contact::Side* side : {&contact.a, &contact.b}) {
      if (side->body < index) continue;
      --side->body;
      side->fixture -= body.fixtureCount;
    }
  }

  // The proxies leave the broad phase while the fixtures still lead to them; only then can the
  // list drop the ids that are no longer leaves. Renumber must wait until all the arrays have
  // closed their gaps.
  _state.ForEachProxy(body, [&](int proxyId, const Convex&) { _state.broadPhase.Remove(proxyId); });
  std::erase_if(_state.proxyIds,
                [&](int proxy) { return !_state.broadPhase.Tree().IsLeaf(proxy); });
  std::erase_if(_state.fixtures, [&](const Fixture& fixture) { return fixture.body == index; });
  _state.bodies.erase(_state.bodies.begin() + index);
  _state.Renumber();
}

Body* World::FindBody(int id) {
  const int index = _state.IndexOfBody(id);
  return index == none ? nullptr : &_state.bodies[index];
}

void World::SetPose(Body& body, Vector2 position, Fixed angle) {
  Place(body, position, angle);
  _state.MoveProxies(body);
  _state.hasNewFixture = true;
  // The contacts of any other body are looked at anyway, now that it is awake.
  if (body.type == BodyType::Static) Review(body);
}

void World::SetType(Body& body, BodyType type) {
  if (type == body.type) return;
  // Leaving Dynamic sets the inertia aside and empties it, and becoming dynamic puts it back. A
  // change between static and kinematic does neither.
  if (body.IsDynamic()) {
    body.savedInertia = std::exchange(body.inertia, {});
    body.savedSweep = body.sweep;
  } else if (type == BodyType::Dynamic) {
    body.inertia = body.savedInertia;
  }
  body.type = type;
  if (type == BodyType::Static) body.Sleep();
  Review(body);
}

void World::SetDisabled(Body& body, bool isDisabled) {
  if (std::exchange(body.isDisabled, isDisabled) != isDisabled) Review(body);
}

void World::SetSurface(Body& body, const Surface& surface) {
  CheckLayer(surface);
  bool changed = false;
  for (int i = body.firstFixture; i < body.firstFixture + body.fixtureCount; ++i) {
    // Unlike a short-circuiting ||, |= still runs the exchange once `changed` is true, so the
    // later fixtures get the surface too.
    changed |= std::exchange(_state.fixtures[i].surface, surface) != surface;
  }
  if (changed) Review(body);
}

/// Has the next step decide afresh what the body touches, and wakes what hangs from it.
void World::Review(Body& body) {
  // Pointer arithmetic finds the index, so the body must be the element in the array, not a copy.
  const int index = int(&body - _state.bodies.data());
  for (Contact& contact : _state.contacts) {
    if (contact.a.body == index || contact.b.body == index) contact.needsReview = true;
  }
  for (const Joint& joint : _state.joints) {
    if (joint.bodyA == body.id) FindBody(joint.bodyB)->Wake();
    if (joint.bodyB == body.id && joint.bodyA != none) FindBody(joint.bodyA)->Wake();
  }
  _state.ForEachProxy(body, [&](int proxyId, const Convex&) { _state.broadPhase.Touch(proxyId); });
  _state.hasNewFixture = true;
  body.Wake();
}

// Joints, gears among them.

void World::Review(const Joint& joint) {
  // A joint to the world has one body to wake. Otherwise reviewing body B also wakes body A
  // through the joint list, so the joint must be in that list during this call.
  if (joint.bodyA == none) return FindBody(joint.bodyB)->Wake();
  Review(*FindBody(joint.bodyB));
}

JointKey World::AddJoint(Joint joint) {
  if (!FindBody(joint.bodyB) || (joint.bodyA != none && !FindBody(joint.bodyA))) {
    throw Error("a joint's body is not in the world");
  }
  if (joint.bodyA == joint.bodyB) throw Error("a joint cannot tie a body to itself");
  // A further joint between the same two bodies has its second key raised until the key is free.
  joint.key = {joint.bodyA, joint.bodyB};
  while (FindJoint(joint.key)) joint.key.keyB += JointKey::furtherJoint;
  _state.joints.insert(std::ranges::lower_bound(_state.joints, joint.key, {}, &Joint::key), joint);
  Review(joint);
  return joint.key;
}

JointKey World::AddGear(JointKey first, JointKey second, Fixed ratio) {
  // GearSide throws for a missing joint, so the lookups on the next line do find theirs.
  GearJoint gear{GearSide(FindJoint(first)), GearSide(FindJoint(second)), ratio};
  Joint joint{FindJoint(first)->bodyB, FindJoint(second)->bodyB, gear};
  Body ground;
  gear.constant = gear.Coordinates(JointRows(_state.BodiesOf(joint, ground), 0)).value;
  joint.kind = gear;
  return AddJoint(joint);
}

// Collects the keys first and erases afterwards, since gears look up their joints during the walk.
// The walk follows key order, so `doomed` comes out sorted for the binary search.
template <class Predicate>
void World::RemoveJointsIf(Predicate isDoomed) {
  std::vector<JointKey> doomed;
  for (const Joint& joint : _state.joints) {
    const GearJoint* gear = joint.Gear();
    if (isDoomed(joint) ||
        (gear && (isDoomed(*FindJoint(gear->a.joint)) || isDoomed(*FindJoint(gear->b.joint))))) {
      doomed.push_back(joint.key);
      Review(joint);
    }
  }
  std::erase_if(_state.joints,
                [&](const Joint& joint) { return std::ranges::binary_search(doomed, joint.key); });
}

void World::RemoveJointsOf(int bodyId) {
  RemoveJointsIf(
      [&](const Joint& joint) { return joint.bodyA == bodyId || joint.bodyB == bodyId; });
}

void World::RemoveJoint(JointKey key) {
  RemoveJointsIf([&](const Joint& joint) { return joint.key == key; });
}

const Joint* World::FindJoint(JointKey key) const {
  const int index = _state.IndexOfJoint(key);
  return index == none ? nullptr : &_state.joints[index];
}

// Wakes the bodies even if the caller then changes nothing. The key must stay as it is, because
// the array is sorted by it.
Joint* World::EditJoint(JointKey key) {
  const int index = _state.IndexOfJoint(key);
  if (index == none) return nullptr;
  Review(_state.joints[index]);
  return &_state.joints[index];
}

// Stepping and what a step leaves to read.

void World::Step(Fixed seconds) {
  if (seconds <= 0) return;
  // Bodies added or moved by hand need their pairs found before the contacts are updated.
  if (_state.hasNewFixture) _tracker.AddNew();
  _tracker.UpdateAll();
  for (Body& body : _state.bodies) body.sweep.Restart(0);

  const std::vector<JointKey> broken = _islandSolver.Solve(seconds);
  // The island solver has moved bodies, so new pairs are sought again before the impact solver
  // runs.
  _tracker.AddNew();
  _impactSolver.Solve(seconds);

  // A broken joint is disabled rather than removed, so a gear that refers to it can still look it
  // up.
  for (const JointKey key : broken) EditJoint(key)->isEnabled = false;
  for (Body& body : _state.bodies) {
    body.force = {};
    body.torque = 0;
  }
}

std::vector<Touch> World::Touches() const {
  std::vector<Touch> touches;
  for (int i = 0; i < int(_state.contacts.size()); ++i) {
    const Contact& contact = _state.contacts[i];
    if (!contact.isTouching) continue;
    const auto [first, second] =
        std::minmax(_state.bodies[contact.a.body].id, _state.bodies[contact.b.body].id);
    touches.push_back({first, second, _state.IsSensor(contact), i});
  }
  // Two bodies can share several contacts. The stable sort keeps equal pairs in index order, so of
  // contacts 4 and 7 between the same bodies `unique` keeps 4. A sensor touch and a solid one of
  // the same pair both stay, the solid one first.
  std::ranges::stable_sort(touches, {}, &Touch::Pair);
  const auto samePair = [](const Touch& a, const Touch& b) { return a.Pair() == b.Pair(); };
  touches.erase(std::unique(touches.begin(), touches.end(), samePair), touches.end());
  return touches;
}

// Joints and forces are left out, so a difference there shows only once it has affected a body or
// an impulse.
uint64_t World::Hash() const {
  fixed::StateHash hash;
  for (const Body& body : _state.bodies) {
    hash.Add(body.id, body.sweep.center, body.sweep.angle, body.linearVelocity,
             body.angularVelocity, body.sleepTime, body.isAwake);
  }
  for (const Contact& contact : _state.contacts) {
    for (int i = 0; i < contact.manifold.pointCount; ++i) {
      hash.Add(contact.manifold.points[i].normalImpulse, contact.manifold.points[i].tangentImpulse);
    }
  }
  return hash.Value();
}

}  // namespace tamrik::physics2d
