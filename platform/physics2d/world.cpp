#include "platform/physics2d/world.h"

#include <algorithm>

#include "platform/fixed/state_hash.h"

namespace tamrik::physics2d {

void World::Step(Fixed seconds) {
  if (seconds <= 0) return;
  if (_state.hasNewFixture) _tracker.AddNew();
  _tracker.UpdateAll();
  for (Body& body : _state.bodies) body.sweep.Restart(0);

  const std::vector<JointKey> broken = _islandSolver.Solve(seconds);
  _tracker.AddNew();
  _impactSolver.Solve(seconds);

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
  std::ranges::stable_sort(touches, {}, &Touch::Pair);
  const auto samePair = [](const Touch& a, const Touch& b) { return a.Pair() == b.Pair(); };
  touches.erase(std::unique(touches.begin(), touches.end(), samePair), touches.end());
  return touches;
}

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
