/*
 * Ties 2D bodies with joints that outlive no rollback: a component holds its settings until `Make`
 * puts a joint into the world, and reads and writes go to that joint while `Live` finds it. `Make`
 * checks what the kind needs, finds the bodies and their common world, and hands the base settings
 * to the kind's `AddTo`. There `Complete` fills in, from the bodies as they stand, the settings
 * that were not given. A gear skips that step and refers to two joints already made, so those have
 * to be connected first.
 */
#include "runtime/simulation/physics/components/ts_joint_2d.h"

#include "platform/engine/scene/scene_object.h"
#include "runtime/simulation/physics/components/ts_collider_2d.h"
#include "runtime/simulation/physics/world_manager_2d.h"

namespace tamrik {

using fixed::Fixed;
using physics2d::Body;
using physics2d::Joint;
using physics2d::JointKey;

namespace {

using V2 = fixed::Vector2;

/// What a joint works out for the settings that it was not given.
struct Guesses {
  // `given` holds one bit for each setting supplied. With 5 (`AnchorA` and `Length`), 5 & 2 is 0,
  // so `ReferenceAngle` is lacking, while 5 & 4 is 4, so `Length` is kept.
  bool Lacks(JointGuess guess) const { return (given & uint32_t(guess)) == 0; }
  Fixed Angle() const { return b.sweep.angle - a.sweep.angle; }
  // Goes through world space. With neither body turned, A at (1, 0), B at (4, 0) and anchor (1, 0)
  // on B, the world point is (5, 0) and the result (4, 0).
  V2 PointOfA(V2 anchorB) const { return a.transform.ToLocal(b.transform * anchorB); }
  Fixed Apart(V2 anchorA, V2 anchorB) const {
    return Length(b.transform * anchorB - a.transform * anchorA);
  }

  template <class Kind>
  void Pin(Kind& joint) const {
    if (Lacks(JointGuess::AnchorA)) joint.anchorA = PointOfA(joint.anchorB);
  }
  void Keep(Fixed& referenceAngle) const {
    if (Lacks(JointGuess::ReferenceAngle)) referenceAngle = Angle();
  }
  void Measure(Fixed& length, V2 anchorA, V2 anchorB) const {
    if (Lacks(JointGuess::Length)) length = Apart(anchorA, anchorB);
  }

  uint32_t given;
  const Body& a;
  const Body& b;
};

// The `Complete` overloads change only the copy that `AddTo` passes in. They run before the joint
// enters the world, so each guess reflects the bodies at that moment.
void Complete(physics2d::AngleJoint& joint, const Guesses& guesses) {
  if (guesses.Lacks(JointGuess::Target)) joint.targetAngle = guesses.Angle();
}

void Complete(physics2d::DistanceJoint& joint, const Guesses& guesses) {
  guesses.Measure(joint.length, joint.anchorA, joint.anchorB);
}

void Complete(physics2d::FixedMouseJoint& joint, const Guesses& guesses) {
  constexpr Fixed maxAcceleration = 1000;
  // The target starts where the anchor already is, so a joint without a given target does not pull
  // at first.
  if (guesses.Lacks(JointGuess::Target)) joint.target = guesses.b.transform * joint.anchorB;
  if (guesses.Lacks(JointGuess::MaxForce)) {
    // Scales with the body, so that heavy and light ones can be accelerated alike: a mass of 2
    // gives a force of 2000.
    joint.maxForce = guesses.b.OwnInertia().mass * maxAcceleration;
  }
}

void Complete(physics2d::FrictionJoint& joint, const Guesses& guesses) { guesses.Pin(joint); }

void Complete(physics2d::MotorJoint& joint, const Guesses& guesses) {
  if (guesses.Lacks(JointGuess::Target)) {
    // The offset is B's position in A's own frame, so it turns with A.
    joint.linearOffset = guesses.a.transform.ToLocal(guesses.b.transform.position);
  }
  guesses.Keep(joint.angularOffset);
}

void Complete(physics2d::PrismaticJoint& joint, const Guesses& guesses) {
  guesses.Pin(joint);
  guesses.Keep(joint.referenceAngle);
  // Done whether or not anything was guessed, as only the axis's direction counts: (3, 4) becomes
  // (0.6, 0.8). Needs an axis that is not zero.
  joint.axis = Normalized(joint.axis);
}

void Complete(physics2d::PulleyJoint& joint, const Guesses& guesses) {
  if (guesses.Lacks(JointGuess::Length)) {
    joint.lengthA = Length(guesses.a.transform * joint.anchorA - joint.groundAnchorA);
  }
  if (guesses.Lacks(JointGuess::LengthB)) {
    joint.lengthB = Length(guesses.b.transform * joint.anchorB - joint.groundAnchorB);
  }
  // Must follow both lengths, since it is derived from them, given or measured. Lengths 3 and 4
  // with a ratio of 2 give 3 + 2 * 4 = 11.
  joint.constant = joint.lengthA + joint.ratio * joint.lengthB;
}

void Complete(physics2d::RevoluteJoint& joint, const Guesses& guesses) {
  guesses.Pin(joint);
  guesses.Keep(joint.referenceAngle);
}

void Complete(physics2d::RopeJoint& joint, const Guesses& guesses) {
  guesses.Measure(joint.maxLength, joint.anchorA, joint.anchorB);
}

void Complete(physics2d::SliderJoint& joint, const Guesses& guesses) {
  guesses.Measure(joint.maxLength, joint.anchorA, joint.anchorB);
}

void Complete(physics2d::WeldJoint& joint, const Guesses& guesses) {
  guesses.Pin(joint);
  guesses.Keep(joint.referenceAngle);
}

void Complete(physics2d::WheelJoint& joint, const Guesses& guesses) {
  guesses.Pin(joint);
  joint.axis = Normalized(joint.axis);
}

}  // namespace

void TSJoint2D::Refuse(std::string_view setting, std::string_view reason) {
  throw Error("{}: {}", setting, reason);
}

std::shared_ptr<WorldManager2D> TSJoint2D::WorldOf(const TSCollider2D& collider) {
  // A collider without a body is in no world, so its manager is not asked for. The cast gives null
  // as well if the manager is not a 2D one.
  if (!collider.HasBody()) return nullptr;
  return std::dynamic_pointer_cast<WorldManager2D>(collider.Manager().shared_from_this());
}

// Looks the joint up afresh on each call and keeps no pointer, as steps, removals and rollbacks
// can take the joint away. The static cast holds because `Make` alone sets `_manager`, and from a
// `WorldManager2D`. A joint of another kind counts as none, which lets callers use `std::get` on
// the result.
const Joint* TSJoint2D::Live() const {
  const auto manager = std::static_pointer_cast<WorldManager2D>(_manager.lock());
  const Joint* joint = manager ? manager->FindJoint(_key, *this) : nullptr;
  return joint && IsOfKind(joint->kind) ? joint : nullptr;
}

Joint* TSJoint2D::EditLive() {
  const auto manager = std::static_pointer_cast<WorldManager2D>(_manager.lock());
  // `HasJoint` is true only if the manager could be locked, so `manager` is not null where it is
  // used.
  return HasJoint() ? manager->EditJoint(_key, *this) : nullptr;
}

bool TSJoint2D::HasJoint() const { return Live() != nullptr; }

std::shared_ptr<TSCollider2D> TSJoint2D::GetBodyB() const {
  return Owner().GetComponent<TSCollider2D>();
}

// All checks come before the two assignments, so a refusal leaves the earlier body in place. Null
// is accepted by every kind, and ties the joint to the world. Worlds are compared only if both
// colliders have bodies by now; `Make` compares them again.
void TSJoint2D::SetBodyA(const std::shared_ptr<TSCollider2D>& collider) {
  if (!TakesBodyA() && collider) Refuse("BodyA", "this kind of joint does not take one");
  if (HasJoint()) Refuse("BodyA", "the bodies of a joint that is made cannot change");
  if (collider) {
    if (collider->IsDestroyed()) Refuse("BodyA", "the collider is destroyed");
    const auto b = GetBodyB();
    if (collider == b) Refuse("BodyA", "a joint cannot tie a body to itself");
    const auto there = WorldOf(*collider), here = b ? WorldOf(*b) : nullptr;
    if (there && here && there != here) Refuse("BodyA", "the body is in another world");
  }
  _bodyA = collider;
  // Remembered apart from the reference, which reads as null once the collider is destroyed.
  // `Make` can then refuse, where it would otherwise tie B to the world.
  _isTiedToABody = collider != nullptr;
}

template <class F>
F TSJoint2D::Read(F Base::*own, F Joint::*live) const {
  const Joint* joint = Live();
  return joint ? joint->*live : _base.*own;
}

// A value goes to one place only. What is written to a live joint does not reach `_base`, so after
// the joint is gone `Read` gives the component's earlier value again.
template <class F>
void TSJoint2D::Write(F Base::*own, F Joint::*live, F value) {
  if (Joint* joint = EditLive()) {
    joint->*live = value;
  } else {
    _base.*own = value;
  }
}

fixed::Fixed TSJoint2D::Breakpoint() const { return Read(&Base::breakpoint, &Joint::breakpoint); }

void TSJoint2D::SetBreakpoint(Fixed force) {
  if (force < 0) Refuse("Breakpoint", "it cannot be negative");
  Write(&Base::breakpoint, &Joint::breakpoint, force);
}

bool TSJoint2D::CollideConnected() const {
  return Read(&Base::collideConnected, &Joint::collideConnected);
}

void TSJoint2D::SetCollideConnected(bool collides) {
  Write(&Base::collideConnected, &Joint::collideConnected, collides);
}

bool TSJoint2D::Enabled() const { return Read(&Base::enabled, &Joint::isEnabled); }

void TSJoint2D::SetEnabled(bool enabled) { Write(&Base::enabled, &Joint::isEnabled, enabled); }

void TSJoint2D::Connect() { Make(true); }

bool TSJoint2D::TryConnect() { return Make(false); }

// Something that may still turn up makes `TryConnect` return false and `Connect` fail. A destroyed
// body A or bodies in two worlds make both fail, as waiting would not help.
bool TSJoint2D::Make(bool mustConnect) {
  if (HasJoint()) return true;
  // Comes before the bodies are looked up, because a gear finds its bodies through the two joints
  // checked here.
  if (!HasWhatItNeeds(mustConnect)) return false;
  const auto wait = [&](std::string_view setting, std::string_view reason) {
    if (mustConnect) Refuse(setting, reason);
    return false;
  };
  const auto b = GetBodyB();
  if (!b) return wait("BodyB", "there is no 2D collider on the joint's object");
  const auto manager = WorldOf(*b);
  if (!manager) return wait("BodyB", "the collider has no body yet");
  // `ColliderA` would give null here, which further down means the world.
  if (TakesBodyA() && _isTiedToABody && !_bodyA) Refuse("BodyA", "the collider is destroyed");
  const auto a = ColliderA();
  if (a) {
    const auto there = WorldOf(*a);
    if (!there) return wait("BodyA", "the collider has no body yet");
    if (there != manager) Refuse("BodyA", "the body is in another world");
  }

  physics2d::World& world = manager->GetWorld();
  Joint base;
  base.breakpoint = _base.breakpoint;
  base.collideConnected = _base.collideConnected;
  base.isEnabled = _base.enabled;
  const Body* bodyA = a ? world.FindBody(a->BodyId()) : nullptr;
  _key = AddTo(*manager, bodyA, *world.FindBody(b->BodyId()), base);
  _manager = manager;
  manager->Link(_key, *this);
  return true;
}

// The joint may have gone before the component, with a body or by a rollback; then there is
// nothing to remove.
void TSJoint2D::OnDestroy() {
  if (!HasJoint()) return;
  std::static_pointer_cast<WorldManager2D>(_manager.lock())->RemoveJoint(_key, *this);
}

template <class Kind>
JointKey SyncedJoint2D<Kind>::AddTo(WorldManager2D& manager, const Body* a, const Body& b,
                                    const Joint& base) {
  static const Body ground;
  // A copy, so guesses do not end up in `_settings`: if the joint is made again later, they are
  // worked out anew from where the bodies are then.
  Kind kind = _settings;
  Complete(kind, {_given, a ? *a : ground, b});
  Joint joint = base;
  // The ground body only serves the guesses. The joint itself marks the world with `none` in place
  // of an id.
  joint.bodyA = a ? a->id : physics2d::none;
  joint.bodyB = b.id;
  joint.kind = kind;
  return manager.GetWorld().AddJoint(joint);
}

// `AddTo` is defined in this source file, so each kind that is used elsewhere needs its
// instantiation here.
template class SyncedJoint2D<physics2d::AngleJoint>;
template class SyncedJoint2D<physics2d::FixedAngleJoint>;
template class SyncedJoint2D<physics2d::DistanceJoint>;
template class SyncedJoint2D<physics2d::FixedMouseJoint>;
template class SyncedJoint2D<physics2d::FrictionJoint>;
template class SyncedJoint2D<physics2d::MotorJoint>;
template class SyncedJoint2D<physics2d::PrismaticJoint>;
template class SyncedJoint2D<physics2d::PulleyJoint>;
template class SyncedJoint2D<physics2d::RevoluteJoint>;
template class SyncedJoint2D<physics2d::RopeJoint>;
template class SyncedJoint2D<physics2d::SliderJoint>;
template class SyncedJoint2D<physics2d::WeldJoint>;
template class SyncedJoint2D<physics2d::WheelJoint>;

fixed::Fixed TSGearJoint2D::Ratio() const {
  const Joint* joint = Live();
  return joint ? joint->Gear()->ratio : _ratio;
}

void TSGearJoint2D::SetRatio(Fixed ratio) {
  if (Joint* joint = EditLive()) {
    std::get<physics2d::GearJoint>(joint->kind).ratio = ratio;
  } else {
    _ratio = ratio;
  }
}

// Null clears the side. The joint need not be made yet, as `HasWhatItNeeds` checks that on
// connecting. Another gear is refused, having neither of the two types.
void TSGearJoint2D::Couple(std::string_view setting, Ref<TSJoint2D>& side,
                           const std::shared_ptr<TSJoint2D>& joint) {
  if (HasJoint()) Refuse(setting, "the joints of a gear that is made cannot change");
  if (joint) {
    if (joint->IsDestroyed()) Refuse(setting, "the joint is destroyed");
    if (!dynamic_cast<SyncedJoint2D<physics2d::RevoluteJoint>*>(joint.get()) &&
        !dynamic_cast<SyncedJoint2D<physics2d::PrismaticJoint>*>(joint.get())) {
      Refuse(setting, "a gear couples revolute and prismatic joints only");
    }
  }
  side = joint;
}

std::shared_ptr<TSCollider2D> TSGearJoint2D::ColliderA() const {
  const auto joint = JointA();
  return joint ? joint->GetBodyB() : nullptr;
}

std::shared_ptr<TSCollider2D> TSGearJoint2D::GetBodyB() const {
  const auto joint = JointB();
  return joint ? joint->GetBodyB() : nullptr;
}

bool TSGearJoint2D::HasWhatItNeeds(bool mustHave) const {
  // Joint A is looked at first, so it is the one named when both are lacking.
  for (const auto& [setting, joint] :
       {std::pair("JointA", JointA()), std::pair("JointB", JointB())}) {
    if (joint && joint->HasJoint()) continue;
    if (mustHave) Refuse(setting, joint ? "the joint is not made yet" : "a gear needs two joints");
    return false;
  }
  return true;
}

JointKey TSGearJoint2D::AddTo(WorldManager2D& manager, const Body*, const Body&,
                              const Joint& base) {
  physics2d::World& world = manager.GetWorld();
  // The bodies passed in are not needed, as the gear is built from the keys of its two joints. The
  // base settings are therefore copied on afterwards.
  const JointKey key = world.AddGear(JointA()->Key(), JointB()->Key(), _ratio);
  Joint& joint = *world.EditJoint(key);
  joint.breakpoint = base.breakpoint;
  joint.collideConnected = base.collideConnected;
  joint.isEnabled = base.isEnabled;
  return key;
}

}  // namespace tamrik
