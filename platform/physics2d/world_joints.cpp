// Adding, changing and removing joints, gears among them.

#include <algorithm>

#include "platform/base/error.h"
#include "platform/physics2d/world.h"

namespace tamrik::physics2d {
namespace {

// The flag is true for a prismatic side, which also carries its axis; a revolute side leaves the
// axis empty.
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

void World::Review(const Joint& joint) {
  if (joint.bodyA == none) return FindBody(joint.bodyB)->Wake();
  Review(*FindBody(joint.bodyB));
}

// Both checks precede the insertion, so a refused joint changes nothing.
JointKey World::AddJoint(Joint joint) {
  if (!FindBody(joint.bodyB) || (joint.bodyA != none && !FindBody(joint.bodyA))) {
    throw Error("a joint's body is not in the world");
  }
  if (joint.bodyA == joint.bodyB) throw Error("a joint cannot tie a body to itself");
  joint.key = {joint.bodyA, joint.bodyB};
  while (FindJoint(joint.key)) joint.key.keyB += JointKey::furtherJoint;
  // Inserting at the lower bound keeps the joints sorted by key, which IndexOfJoint relies on.
  // Review follows, as it reaches body A by way of the inserted joint.
  _state.joints.insert(std::ranges::lower_bound(_state.joints, joint.key, {}, &Joint::key), joint);
  Review(joint);
  return joint.key;
}

// Ties the B bodies of the two joints, while their A bodies serve as the bases of the gear's
// sides. If both joints share the same body B, AddJoint refuses the gear.
JointKey World::AddGear(JointKey first, JointKey second, Fixed ratio) {
  GearJoint gear{GearSide(FindJoint(first)), GearSide(FindJoint(second)), ratio};
  Joint joint{FindJoint(first)->bodyB, FindJoint(second)->bodyB, gear};
  Body ground;
  // Records the gear's coordinate at the present poses, with `ground` standing in for the world.
  gear.constant = gear.Coordinates(JointRows(_state.BodiesOf(joint, ground), 0)).value;
  // The joint holds a copy of the gear made before the constant was known, so the finished gear
  // must replace it.
  joint.kind = gear;
  return AddJoint(joint);
}

// A gear goes whenever either of its joints does, which is why its lookups here can be
// dereferenced. One level is enough, since a gear cannot couple gears.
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

// With a hinge from body 1 to 2 geared to a rail from 3 to 4, the gear ties 2 and 4. Removing body
// 1 dooms the hinge, and through it the gear, but not the rail.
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

Joint* World::EditJoint(JointKey key) {
  const int index = _state.IndexOfJoint(key);
  if (index == none) return nullptr;
  Review(_state.joints[index]);
  return &_state.joints[index];
}

}  // namespace tamrik::physics2d
