/*
 * Turns the broad phase's proxy pairs into contacts and keeps their manifolds and touching state
 * current. AddNew filters pairs through IsWanted and merges the new contacts into a list sorted by
 * key; UpdateAll runs Update over that list and drops or refreshes its entries. AddNew searches by
 * the sorted order, so whatever edits the list must preserve it.
 */
#include "platform/physics2d/solver/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "platform/physics2d/collision/separation.h"

namespace tamrik::physics2d {
namespace {

// Friction is the geometric mean, so 0.2 against 0.8 gives 0.4 and a frictionless side makes the
// pair frictionless. For restitution the larger value wins.
void MixSurfaces(Contact& contact, const WorldState& state) {
  const Surface& a = state.fixtures[contact.a.fixture].surface;
  const Surface& b = state.fixtures[contact.b.fixture].surface;
  contact.friction = Sqrt(a.friction * b.friction);
  contact.restitution = Max(a.restitution, b.restitution);
}

}  // namespace

void ContactTracker::AddNew() {
  std::vector<Contact>& contacts = _state.contacts;
  const size_t known = contacts.size();
  for (const ProxyPair pair : _state.broadPhase.TakePairs()) {
    if (std::ranges::binary_search(std::span(contacts).first(known), pair, {}, &Contact::key)) {
      continue;
    }
    Contact contact{.key = pair,
                    .a = SideOf(pair.first),
                    .b = SideOf(pair.second),
                    .friction = {},
                    .restitution = {},
                    .tangentSpeed = {},
                    .manifold = {},
                    .impact = {}};
    if (!IsWanted(contact)) continue;
    if (Contact::Rank(_state.ConvexOf(contact.a)) > Contact::Rank(_state.ConvexOf(contact.b))) {
      std::swap(contact.a, contact.b);
    }
    MixSurfaces(contact, _state);
    contacts.push_back(contact);
  }
  // The merge needs both halves sorted by key, so TakePairs has to give its pairs in ascending
  // order.
  std::ranges::inplace_merge(contacts, contacts.begin() + known, {}, &Contact::key);
  _state.hasNewFixture = false;
}

void ContactTracker::UpdateAll() {
  std::vector<Contact>& contacts = _state.contacts;
  size_t kept = 0;
  // Survivors slide down in order, which keeps the list sorted: if the second of four goes, the
  // others end in slots 0 to 2 and the size becomes 3.
  for (size_t i = 0; i < contacts.size(); ++i) {
    if (!Update(contacts[i])) continue;
    if (kept != i) contacts[kept] = contacts[i];
    ++kept;
  }
  contacts.resize(kept);
}

/// False if the contact is to go.
bool ContactTracker::Update(Contact& contact) {
  Body &a = _state.bodies[contact.a.body], &b = _state.bodies[contact.b.body];
  if (!contact.needsReview && !a.isAwake && !b.isAwake) return true;

  const bool stays =
      _state.broadPhase.Overlap(contact.key) && (!contact.needsReview || IsWanted(contact));
  // Asked while the old manifold still stands. A sleeping body that rested on this contact has to
  // wake, or it would hang in place once its support is gone.
  if (contact.Pushes() && (!stays || contact.needsReview)) {
    a.Wake();
    b.Wake();
  }
  if (!stays) return false;
  if (std::exchange(contact.needsReview, false)) MixSurfaces(contact, _state);
  Refresh(contact);
  return true;
}

void ContactTracker::Refresh(Contact& contact) {
  Body &a = _state.bodies[contact.a.body], &b = _state.bodies[contact.b.body];
  const Convex &convexA = _state.ConvexOf(contact.a), &convexB = _state.ConvexOf(contact.b);
  if (_state.IsSensor(contact)) {
    contact.manifold = {};
    contact.isTouching = Separate(convexA, a.transform, convexB, b.transform).distance < 0;
    return;
  }
  const bool pushed = contact.Pushes();
  Manifold manifold = Manifold::Between(convexA, a.transform, convexB, b.transform);
  manifold.InheritImpulses(contact.manifold);
  contact.manifold = manifold;
  contact.isTouching = manifold.pointCount > 0;
  if (contact.Pushes() == pushed) return;
  if (!a.isAwake) a.Wake();
  if (!b.isAwake) b.Wake();
}

Contact::Side ContactTracker::SideOf(int proxyId) const {
  const FixtureProxy& proxy = _state.broadPhase.Proxy(proxyId);
  const int fixture = _state.IndexOfFixture(proxy.fixtureId);
  return {_state.fixtures[fixture].body, fixture, proxy.childIndex};
}

bool ContactTracker::IsWanted(const Contact& contact) const {
  const Body &a = _state.bodies[contact.a.body], &b = _state.bodies[contact.b.body];
  if (&a == &b || !a.IsActive() || !b.IsActive()) return false;

  // Only a dynamic body can be pushed, but a sensor also notices a kinematic one.
  const BodyType liveliest = std::max(a.type, b.type);
  if (liveliest < (_state.IsSensor(contact) ? BodyType::Kinematic : BodyType::Dynamic))
    return false;

  const int layerA = _state.fixtures[contact.a.fixture].surface.layer;
  const int layerB = _state.fixtures[contact.b.fixture].surface.layer;
  // Tests bit `layerB` of A's entry: for layers 2 and 5, bit 5 of entry 2. B's entry is not read,
  // so the table must be symmetric, as AddNew may swap the sides before a later check.
  if (_settings.ignoredLayers[layerA] >> layerB & 1) return false;
  return !IsKeptApartByJoint(a.id, b.id) && !IsKeptApartByJoint(b.id, a.id);
}

bool ContactTracker::IsKeptApartByJoint(int idA, int idB) const {
  const std::vector<Joint>& joints = _state.joints;
  // Joints are sorted by key with `bodyA` first, so those of `idA` lie together. Only this order
  // of the pair is found, hence the two calls in IsWanted.
  auto joint = std::ranges::lower_bound(joints, JointKey{idA, idB}, {}, &Joint::key);
  for (; joint != joints.end() && joint->bodyA == idA; ++joint) {
    if (joint->bodyB == idB && joint->isEnabled && !joint->collideConnected) return true;
  }
  return false;
}

}  // namespace tamrik::physics2d
