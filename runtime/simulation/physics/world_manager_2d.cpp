/*
 * Runs the 2D world behind `WorldManager`, compares the touching pairs around each step to find
 * contact events, and keeps joints matched to their components. `_joints` lists the linked
 * components in key order and is shared with clones until it is edited. `_waiting` holds
 * components whose joint cannot be made yet. Removing a body sends the joints lost with it back
 * there, and adding bodies tries the waiting ones again.
 */
#include "runtime/simulation/physics/world_manager_2d.h"

#include <iterator>

#include "platform/engine/scene/scene_object.h"
#include "platform/physics2d/snapshot/world_clone.h"
#include "runtime/simulation/physics/components/ts_collider_2d.h"
#include "runtime/simulation/physics/components/ts_joint_2d.h"
#include "runtime/simulation/physics/contact_report.h"
#include "runtime/simulation/physics/managed_clone.h"

namespace tamrik {

using physics2d::Touch;

namespace {

bool Holds(const std::vector<Touch>& touches, const Touch& touch) {
  // A binary search, so `touches` must be in the order of `Pair`.
  return std::ranges::binary_search(touches, touch.Pair(), {}, &Touch::Pair);
}

std::vector<ContactPoint<Space2D>> PointsOf(const Touch& touch,
                                            const physics2d::WorldState& state) {
  std::vector<ContactPoint<Space2D>> points;
  // A touch that has ended carries no contact, and so has no points.
  if (touch.contact == physics2d::none) return points;
  const physics2d::Contact& contact = state.contacts[touch.contact];
  const physics2d::Body &a = state.bodies[contact.a.body], &b = state.bodies[contact.b.body];
  for (int i = 0; i < contact.manifold.pointCount; ++i) {
    const physics2d::WorldPoint point =
        contact.manifold.Locate(i, a.transform, state.ConvexOf(contact.a).radius, b.transform,
                                state.ConvexOf(contact.b).radius);
    // The contact may hold the two bodies in the opposite order to the touch. If the touch has
    // bodies 3 and 5 but the contact's `a` is 5, the normal is turned round, so that it runs from
    // 3 to 5.
    points.push_back({point.position, a.id == touch.bodyA ? point.normal : -point.normal});
  }
  return points;
}

}  // namespace

// Saves the joint list next to the world's state, as the base class does with the colliders. Both
// must come from the same moment, or a restored joint would have no component to answer to.
class WorldManager2D::Clone2D final : public ManagedClone {
 public:
  using ManagedClone::ManagedClone;

  const std::string& Checksum() const override { return OrEmpty(_saved.checksum); }
  std::string Serializer() const override { return _saved.Serializer(); }

 private:
  // The static cast holds because `GetWorldClone` constructs the clone from a `WorldManager2D`.
  physics2d::World& World() const { return static_cast<WorldManager2D&>(Manager()).GetWorld(); }

  WorldManager2D& Manager2D() const { return static_cast<WorldManager2D&>(Manager()); }

  void SaveWorld(std::optional<std::string> checksum) override {
    _saved.state = World().State();
    _saved.checksum = std::move(checksum);
    // Only the pointer is taken; `EditJointMembers` copies the list before the live world changes
    // it.
    _joints = Manager2D()._joints;
  }
  void RestoreWorld() override {
    World().Restore(_saved.state);
    Manager2D()._joints = _joints;
  }
  // The joints in the text are of the components that have them under the same keys now, or
  // else had them when this clone was filled.
  void Load(std::string_view text) override {
    // This comes first: if it throws, `_joints` is still untouched, and the filter below needs the
    // loaded state.
    _saved.Deserializer(text, World().State());
    auto joints = std::make_shared<JointMembers>();
    // For a key in both lists the union takes the live member. With A and C live and B and C in
    // the clone, it gives A, B and C, with C from the live list; if the text has just B and C, A
    // is then dropped.
    std::ranges::set_union(*Manager2D()._joints, *_joints, std::back_inserter(*joints), {},
                           &JointMember::key, &JointMember::key);
    std::erase_if(*joints, [&](const JointMember& member) {
      return _saved.state.IndexOfJoint(member.key) == physics2d::none;
    });
    _joints = std::move(joints);
  }
  bool HoldsBody(int id) const override { return _saved.state.IndexOfBody(id) != physics2d::none; }

  physics2d::WorldClone _saved;
  std::shared_ptr<JointMembers> _joints = std::make_shared<JointMembers>();
};

std::unique_ptr<WorldClone> WorldManager2D::GetWorldClone() {
  return std::make_unique<Clone2D>(*this);
}

void WorldManager2D::BuildWorld() {
  _world = std::make_unique<physics2d::World>();
  _world->settings.gravity = Space2D::Project(gravity);
  _world->settings.sweepsAllPairs = speculativeContacts;
}

void WorldManager2D::DropWorld() {
  // `HoldsBody`, `FindJoint` and `EditJoint` test for this null and answer that there is nothing.
  _world.reset();
  _joints = std::make_shared<JointMembers>();
  _waiting.clear();
}

void WorldManager2D::SetLayersIgnored(int layerA, int layerB, bool ignored) {
  auto& rows = GetWorld().settings.ignoredLayers;
  for (const auto& [row, column] : {std::pair(layerA, layerB), std::pair(layerB, layerA)}) {
    // The bit is cleared before it is set, so `false` also undoes an earlier `true`. Ignoring
    // layers 2 and 5 sets bit 5 in row 2 and bit 2 in row 5.
    rows[row] = (rows[row] & ~(1u << column)) | uint32_t{ignored} << column;
  }
}

bool WorldManager2D::HoldsBody(int id) const { return _world && _world->FindBody(id); }

std::optional<int> WorldManager2D::AddToWorld(SyncedCollider& collider) {
  if (auto* own = dynamic_cast<TSCollider2D*>(&collider)) return own->AddBodyTo(GetWorld());
  LogError("You have a 3D object but your Physics 3D is disabled.");
  return std::nullopt;
}

// The joints that go with it wait to be made again.
void WorldManager2D::RemoveFromWorld(int id) {
  GetWorld().RemoveBody(id);
  for (const JointMember& member : *_joints) {
    // Whether a joint went with the body is seen from the world no longer finding its key. Its
    // member stays listed, but `FindJoint` gives null since the world's own lookup fails.
    if (!_world->FindJoint(member.key)) Wait(member.joint.lock());
  }
}

// What touched before the step is part of the world's state, so a restore brings back the events.
void WorldManager2D::StepWorld() {
  using enum SyncedContact;
  physics2d::World& world = GetWorld();
  // Without time to advance, nothing is reported, not even that touching bodies still touch.
  if (lockedTimeStep <= 0) return;
  const std::vector<Touch> before = world.Touches();
  world.Step(lockedTimeStep);
  const std::vector<Touch> after = world.Touches();

  for (Touch touch : before) {
    // The index refers to the contacts before the step and must not be used on the state after it.
    // `Holds` compares pairs alone, so clearing it does not affect the search.
    touch.contact = physics2d::none;
    if (!Holds(after, touch)) ReportTouch(touch.isSensor ? TriggerExit : CollisionExit, touch);
  }
  // Ends have been reported by now. If 1-2 and 2-3 touched before and 2-3 and 3-4 touch after, the
  // order is exit 1-2, stay 2-3, enter 3-4.
  for (const Touch& touch : after) {
    if (Holds(before, touch)) {
      ReportTouch(touch.isSensor ? TriggerStay : CollisionStay, touch);
    } else {
      ReportTouch(touch.isSensor ? TriggerEnter : CollisionEnter, touch);
    }
  }
}

void WorldManager2D::ReportTouch(SyncedContact kind, const Touch& touch) {
  Report<TSCollision2D>(kind, touch.bodyA, touch.bodyB,
                        [&] { return PointsOf(touch, _world->State()); });
}

const WorldManager2D::JointMember* WorldManager2D::FindMember(physics2d::JointKey key,
                                                              const TSJoint2D& owner) const {
  const auto found = std::ranges::lower_bound(*_joints, key, {}, &JointMember::key);
  // The owner has to match as well as the key, since another component may have taken over the
  // key.
  return found != _joints->end() && found->Is(key, owner) ? &*found : nullptr;
}

const physics2d::Joint* WorldManager2D::FindJoint(physics2d::JointKey key,
                                                  const TSJoint2D& owner) const {
  return _world && FindMember(key, owner) ? _world->FindJoint(key) : nullptr;
}

physics2d::Joint* WorldManager2D::EditJoint(physics2d::JointKey key, const TSJoint2D& owner) {
  return _world && FindMember(key, owner) ? _world->EditJoint(key) : nullptr;
}

WorldManager2D::JointMembers& WorldManager2D::EditJointMembers() {
  if (_joints.use_count() > 1) _joints = std::make_shared<JointMembers>(*_joints);
  return *_joints;
}

// A member under the same key is of a joint that has gone since.
void WorldManager2D::Link(physics2d::JointKey key, TSJoint2D& owner) {
  JointMembers& members = EditJointMembers();
  const auto place = std::ranges::lower_bound(members, key, {}, &JointMember::key);
  const JointMember member{key, &owner, std::static_pointer_cast<TSJoint2D>(Shared(owner))};
  if (place != members.end() && place->key == key) {
    *place = member;
  } else {
    // Inserting at this place keeps the key order that `FindMember` and the union in `Load` depend
    // on.
    members.insert(place, member);
  }
}

void WorldManager2D::RemoveJoint(physics2d::JointKey key, const TSJoint2D& owner) {
  // A component whose key has passed to another one stops here and cannot remove the other's
  // joint.
  if (!FindJoint(key, owner)) return;
  GetWorld().RemoveJoint(key);
  std::erase_if(EditJointMembers(), [&](const JointMember& member) { return member.key == key; });
}

void WorldManager2D::Wait(const std::shared_ptr<TSJoint2D>& joint) {
  if (!IsAlive(joint) || joint->HasJoint()) return;
  const bool isWaiting = std::ranges::any_of(
      _waiting, [&](const std::weak_ptr<TSJoint2D>& waiting) { return waiting.lock() == joint; });
  // Joints can be offered repeatedly, by `ConnectJoints` and by body removals, but are queued
  // once.
  if (!isWaiting) _waiting.push_back(joint);
}

void WorldManager2D::ConnectJoints(engine::SceneObject& object) {
  for (const auto& part : object.Hierarchy()) {
    for (const auto& joint : part->GetComponents<TSJoint2D>()) Wait(joint);
  }
  ConnectWaiting();
}

// Again and again, since a gear waits for the joints that it couples.
void WorldManager2D::ConnectWaiting() {
  std::optional<Error> failure;
  // If a gear is queued ahead of its two joints, the first pass makes the joints, the second the
  // gear, and the third makes nothing and ends the loop.
  for (bool isMaking = true; isMaking;) {
    isMaking = false;
    std::erase_if(_waiting, [&](const std::weak_ptr<TSJoint2D>& waiting) {
      const auto joint = waiting.lock();
      if (!IsAlive(joint) || joint->HasJoint()) return true;
      try {
        // `_waiting` is being compacted around this call, so `TryConnect` must not add to it.
        const bool made = joint->TryConnect();
        isMaking |= made;
        return made;
      } catch (const Error& error) {
        // The first error is kept and the other joints still get their turn; the failed one leaves
        // the queue and is not tried again by later passes.
        if (!failure) failure = Error("the joint on '{}': {}", joint->Owner().Name(), error.what());
        return true;
      }
    });
  }
  if (failure) throw *failure;
}

}  // namespace tamrik
