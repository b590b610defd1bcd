#pragma once

#include <span>
#include <vector>

#include "platform/physics2d/body.h"
#include "platform/physics2d/contact.h"
#include "platform/physics2d/fixture.h"
#include "platform/physics2d/joints/joint.h"

namespace tamrik::physics2d {

/// All that a step reads and changes, in flat arrays without pointers into each other: copying it
/// is a clone. Every array is in the order of its ids or keys, so equal worlds are laid out alike
/// whatever their history.
struct WorldState {
  /// Indexes; `none` if there is no such thing.
  int IndexOfBody(int id) const;
  int IndexOfFixture(int id) const;
  int IndexOfJoint(JointKey key) const;

  std::span<const Fixture> FixturesOf(const Body& body) const {
    return std::span(fixtures).subspan(body.firstFixture, body.fixtureCount);
  }

  const Convex& ConvexOf(const Contact::Side& side) const {
    return fixtures[side.fixture].shape->children[side.child];
  }

  bool IsSensor(const Contact& contact) const {
    return fixtures[contact.a.fixture].surface.isSensor ||
           fixtures[contact.b.fixture].surface.isSensor;
  }

  /// Calls `visit(proxyId, convex)` for each child of each of the body's fixtures.
  template <class Visit>
  void ForEachProxy(const Body& body, Visit visit) const {
    for (const Fixture& fixture : FixturesOf(body)) {
      int proxy = fixture.firstProxy;
      for (const Convex& convex : fixture.shape->children) visit(proxyIds[proxy++], convex);
    }
  }

  /// Fits the body's proxies around its whole sweep. `start` is where the sweep begins, when the
  /// caller has it at hand.
  void MoveProxies(const Body& body);
  void MoveProxies(const Body& body, const Transform& start);

  /// Sets the indexes by which bodies and fixtures find each other and their proxy ids.
  void Renumber();

  /// The bodies that a joint's rows act on, with `ground` for each that it lacks.
  JointRows::Bodies BodiesOf(const Joint& joint, Body& ground);

  std::vector<Body> bodies{};
  std::vector<Fixture> fixtures{};
  std::vector<int> proxyIds{};
  std::vector<Contact> contacts{};
  std::vector<Joint> joints{};
  BroadPhase broadPhase;

  /// The next ids.
  int bodyCounter = 0;
  int fixtureCounter = 0;

  /// A fixture has appeared or jumped since the last step, so the next begins by finding its pairs.
  bool hasNewFixture = false;
};

}  // namespace tamrik::physics2d
