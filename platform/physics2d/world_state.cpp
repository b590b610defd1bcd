/*
 * Looks things up in the world's sorted arrays and keeps the links between bodies, fixtures and
 * proxies right. Ids and keys are found by binary search, so the arrays must stay in ascending
 * order.
 */
#include "platform/physics2d/world_state.h"

#include <algorithm>

namespace tamrik::physics2d {
namespace {

template <class Item, class Key>
int IndexOf(const std::vector<Item>& items, Key Item::*key, Key wanted) {
  const auto found = std::ranges::lower_bound(items, wanted, {}, key);
  return found != items.end() && (*found).*key == wanted ? int(found - items.begin()) : none;
}

}  // namespace

int WorldState::IndexOfBody(int id) const { return IndexOf(bodies, &Body::id, id); }
int WorldState::IndexOfFixture(int id) const { return IndexOf(fixtures, &Fixture::id, id); }
int WorldState::IndexOfJoint(JointKey key) const { return IndexOf(joints, &Joint::key, key); }

void WorldState::MoveProxies(const Body& body) { MoveProxies(body, body.sweep.Start()); }

void WorldState::MoveProxies(const Body& body, const Transform& start) {
  const Sweep& sweep = body.sweep;
  // The far end of the box comes from the body's transform, so that must be up to date before the
  // call.
  ForEachProxy(body, [&](int proxyId, const Convex& convex) {
    broadPhase.Move(proxyId, convex.BoundsAt(start).Joined(convex.BoundsAt(body.transform)),
                    sweep.Travel());
  });
}

// Rebuilds the indexes from the counts alone, so fixtures and proxy ids must already lie in body
// order without gaps. Bodies with 2 and 1 fixtures start at fixtures 0 and 2; if those have 1, 3
// and 2 children, their proxies start at 0, 1 and 4.
void WorldState::Renumber() {
  int fixture = 0, proxy = 0;
  for (int body = 0; body < int(bodies.size()); ++body) {
    bodies[body].firstFixture = fixture;
    for (const int end = fixture + bodies[body].fixtureCount; fixture < end; ++fixture) {
      fixtures[fixture].body = body;
      fixtures[fixture].firstProxy = proxy;
      proxy += int(fixtures[fixture].shape->children.size());
    }
  }
}

JointRows::Bodies WorldState::BodiesOf(const Joint& joint, Body& ground) {
  const auto bodyOf = [&](int id) { return id == none ? &ground : &bodies[IndexOfBody(id)]; };
  const GearJoint* gear = joint.Gear();
  return {bodyOf(joint.bodyA), bodyOf(joint.bodyB), bodyOf(gear ? gear->a.base : none),
          bodyOf(gear ? gear->b.base : none)};
}

}  // namespace tamrik::physics2d
