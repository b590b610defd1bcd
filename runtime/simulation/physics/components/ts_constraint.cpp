/*
 * Ties the bodies of two objects together with a physics3d constraint of the chosen kind. Until
 * Connect has made one, the settings are kept in the component; afterwards they are read from and
 * written to the constraint's own state. Kinds differ in which settings they hold, so the helpers
 * pick the fields for each kind at compile time. When a constraint has left the world with a body,
 * a later Connect builds a new one and carries the old settings over.
 */
#include "runtime/simulation/physics/components/ts_constraint.h"

#include "platform/base/error.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/physics3d/world.h"
#include "runtime/simulation/physics/components/ts_collider.h"

namespace tamrik {
namespace {

using namespace physics3d;

TSConstraintSettings Read(const ConstraintState& state) {
  TSConstraintSettings settings;
  // A setting that the kind does not have keeps its default in the result, so what was set for it
  // before connecting cannot be read back from the constraint.
  std::visit(
      [&]<class Kind>(const Kind& kind) {
        if constexpr (std::derived_from<Kind, Link>) {
          settings.biasFactor = kind.biasFactor;
          settings.softness = kind.softness;
        }
        if constexpr (requires { kind.distance; }) {
          settings.distance = kind.distance;
          settings.behavior = kind.behavior;
        }
        if constexpr (requires { kind.springType; }) settings.SpringType = kind.springType;
      },
      state);
  return settings;
}

/// A distance of 0 leaves the one that the constraint was made with.
void Write(ConstraintState& state, const TSConstraintSettings& settings) {
  std::visit(
      [&]<class Kind>(Kind& kind) {
        if constexpr (std::derived_from<Kind, Link>) {
          kind.biasFactor = settings.biasFactor;
          kind.softness = settings.softness;
        }
        if constexpr (requires { kind.distance; }) {
          if (settings.distance > 0) kind.distance = settings.distance;
          kind.behavior = settings.behavior;
        }
        if constexpr (requires { kind.springType; }) kind.springType = settings.SpringType;
      },
      state);
}

/// The first 3D collider of each object, if both have their bodies in one world.
std::pair<std::shared_ptr<TSCollider>, std::shared_ptr<TSCollider>> Ends(
    const engine::SceneObject& own, const std::shared_ptr<engine::SceneObject>& other) {
  // The result holds either both colliders or neither, which is why callers test only the first.
  // An object cannot be tied to itself.
  if (!other || other.get() == &own) return {};
  auto first = own.GetComponent<TSCollider>(), second = other->GetComponent<TSCollider>();
  if (!first || !second || !first->HasBody() || !second->HasBody()) return {};
  if (first->Body()->Space() != second->Body()->Space()) return {};
  return {std::move(first), std::move(second)};
}

template <class Kind, class... Placement>
std::shared_ptr<Constraint> Tie(const TSCollider& first, const TSCollider& second,
                                const Placement&... placement) {
  return std::make_shared<ConstraintOf<Kind>>(first.Body(), second.Body(), placement...);
}

}  // namespace

TSConstraintSettings TSConstraint::Settings() const {
  return _constraint ? Read(_constraint->State()) : _settings;
}

void TSConstraint::SetSettings(const TSConstraintSettings& settings) {
  // The checks come before any write, so a rejected call leaves the settings as they were. Zero is
  // allowed.
  for (const auto& [value, name] : {std::pair(settings.biasFactor, "biasFactor"),
                                    {settings.softness, "softness"},
                                    {settings.distance, "distance"}}) {
    if (value < 0) throw Error("a constraint's {} cannot be negative", name);
  }
  if (!_constraint) {
    _settings = settings;
    return;
  }
  // Bodies at rest may be asleep, so they are woken for the new settings to take effect on them.
  _constraint->WakeBodies();
  Write(_constraint->SimulatedState(), settings);
}

bool TSConstraint::CanConnect() const { return Ends(Owner(), body2.Lock()).first != nullptr; }

void TSConstraint::Connect() {
  if (IsConnected()) return;
  const auto [first, second] = Ends(Owner(), body2.Lock());
  if (!first) {
    throw Error(
        "a constraint needs the bodies of its object and of body2, another object, in "
        "one world");
  }
  // This comes before the component changes anything: if the kind is unknown and Made throws, the
  // old constraint and settings are still in place.
  std::shared_ptr<physics3d::Constraint> made = Made(*first, *second);
  // A constraint that left with one of the bodies hands its settings on to the next.
  if (_constraint) _settings = Read(_constraint->State());
  // Written before the constraint is added, so it enters the world with its settings already in
  // force.
  Write(made->SimulatedState(), _settings);
  first->Body()->Space()->Add(made);
  _constraint = std::move(made);
}

std::shared_ptr<Constraint> TSConstraint::Made(const TSCollider& first,
                                               const TSCollider& second) const {
  const Pose3D pose1 = first.ReadPose(), pose2 = second.ReadPose();
  // Anchors are relative to the object's origin, not the body's middle, and ignore the object's
  // scale: (1, 0, 0) on an unturned object at (4, 0, 0) is (5, 0, 0) in the world, even if the
  // object is scaled by 2.
  const fixed::Vector3 anchor1 = pose1.position + pose1.rotation * localAnchor1;
  const fixed::Vector3 anchor2 = pose2.position + pose2.rotation * localAnchor2;
  switch (kind) {
    case TSConstraintKind::PointOnPoint:
      return Tie<PointOnPoint>(first, second, anchor1);
    case TSConstraintKind::PointOnLine:
      // The line's normal is a direction, so it is turned with the first object but not moved by
      // its position.
      return Tie<PointOnLine>(first, second, anchor1, pose1.rotation * lineNormal);
    case TSConstraintKind::PointPointDistance:
      return Tie<PointPointDistance>(first, second, anchor1, anchor2);
    case TSConstraintKind::FixedAngle:
      return Tie<FixedAngle>(first, second);
    case TSConstraintKind::Spring:
      return Tie<Spring>(first, second);
  }
  throw Error("there is no such kind of constraint");
}

void TSConstraint::OnDestroy() {
  // The world was given shared ownership of the constraint, so without this it would go on holding
  // the two bodies together after the component is gone.
  if (IsConnected()) _constraint->Space()->Remove(*_constraint);
}

}  // namespace tamrik
