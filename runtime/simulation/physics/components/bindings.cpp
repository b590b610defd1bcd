#include "runtime/simulation/physics/components/bindings.h"

#include "platform/lua/declare.h"
#include "runtime/simulation/physics/components/ts_collider.h"
#include "runtime/simulation/physics/components/ts_collider_2d.h"
#include "runtime/simulation/physics/components/ts_collision.h"
#include "runtime/simulation/physics/components/ts_constraint.h"

namespace tamrik {
namespace {

using engine::Component;
using lua::Declare;

/// Declares one member of a record that `T` reads and writes as a whole.
template <class T, auto read, auto write, auto member>
void DeclareSetting(const char* name) {
  using Value = std::remove_cvref_t<decltype((std::declval<T>().*read)().*member)>;
  lua::Extend<T>().StoredProperty(
      name, [](const T& self) { return Value((self.*read)().*member); },
      [](T& self, Value value) {
        auto record = (self.*read)();
        record.*member = value;
        (self.*write)(record);
      });
}

template <auto member>
void DeclareSurface(const char* name) {
  using T = SyncedCollider;
  DeclareSetting<T, &T::Surface, &T::SetSurface, member>(name);
}

template <class Space, auto member>
void DeclareMotion(const char* name) {
  using T = SyncedRigidBody<Space>;
  DeclareSetting<T, &T::GetMotion, &T::SetMotion, member>(name);
}

template <class Space>
void DeclareRigidBody(std::string name, const char* freezeName) {
  using T = SyncedRigidBody<Space>;
  using Motion = BodyMotion<Space>;
  Declare<T, Component>(std::move(name))
      .Method("AddForce(force, mode)", &T::AddForce)
      .Defaults(ForceMode::Force)
      .Method("AddForceAtPosition(force, position, mode)", &T::AddForceAtPosition)
      .Defaults(ForceMode::Force)
      .Method("AddTorque(torque, mode)", &T::AddTorque)
      .Defaults(ForceMode::Force);
  DeclareMotion<Space, &Motion::mass>("mass");
  DeclareMotion<Space, &Motion::drag>("drag");
  DeclareMotion<Space, &Motion::angularDrag>("angularDrag");
  DeclareMotion<Space, &Motion::useGravity>("useGravity");
  DeclareMotion<Space, &Motion::isKinematic>("isKinematic");
  DeclareMotion<Space, &Motion::freeze>(freezeName);
  DeclareMotion<Space, &Motion::velocity>("velocity");
  DeclareMotion<Space, &Motion::angularVelocity>("angularVelocity");
}

/// What both worlds have, under names that end in `suffix`.
template <class Collider, class Record>
void DeclareTwins(const std::string& suffix, const char* freezeName) {
  using Space = typename Record::Space;
  using Transform = SyncedTransform<Space>;
  const auto named = [&](const char* name) { return "FrameSync." + (name + suffix); };

  Declare<Transform, Component>(named("TSTransform"))
      .Property("position", &Transform::Position, &Transform::SetPosition)
      .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
      .Method("Translate(shift)", &Transform::Translate);

  DeclareRigidBody<Space>(named("TSRigidBody"), freezeName);

  Declare<Collider, SyncedCollider>(named("TSCollider"))
      .Field("center", &Collider::center)
      .Property("tsTransform", &Collider::GetSyncedTransform)
      .Property("attachedRigidbody", &Collider::GetRigidBody);

  lua::DeclareValue<ContactPoint<Space>>(named("TSContactPoint"))
      .Property("point", &ContactPoint<Space>::point)
      .Property("normal", &ContactPoint<Space>::normal);

  Declare<Record>(named("TSCollision"))
      .Property("gameObject", [](const Record& record) { return record.gameObject; })
      .Property("collider",
                [](const Record& record) {
                  return std::static_pointer_cast<Collider>(record.collider.Lock());
                })
      .Property("transform", [](const Record& record) { return record.transform; })
      .Property("rigidbody", [](const Record& record) { return record.rigidbody; })
      .Property("relativeVelocity", [](const Record& record) { return record.relativeVelocity; })
      .Property("contacts", [](const Record& record) { return record.contacts; });
}

void DeclareShapes() {
  lua::Extend<TSCollider>().Property("Body", &TSCollider::Body);
  Declare<TSBoxCollider, TSCollider>("FrameSync.TSBoxCollider").Field("size", &TSBoxCollider::size);
  Declare<TSSphereCollider, TSCollider>("FrameSync.TSSphereCollider")
      .Field("radius", &TSSphereCollider::radius);
  Declare<TSCapsuleCollider, TSCollider>("FrameSync.TSCapsuleCollider")
      .Field("radius", &TSCapsuleCollider::radius)
      .Field("length", &TSCapsuleCollider::length);

  Declare<TSBoxCollider2D, TSCollider2D>("FrameSync.TSBoxCollider2D")
      .Field("size", &TSBoxCollider2D::size);
  Declare<TSCircleCollider2D, TSCollider2D>("FrameSync.TSCircleCollider2D")
      .Field("radius", &TSCircleCollider2D::radius);
  Declare<TSPolygonCollider2D, TSCollider2D>("FrameSync.TSPolygonCollider2D")
      .Field("points", &TSPolygonCollider2D::points);
  Declare<TSEdgeCollider2D, TSCollider2D>("FrameSync.TSEdgeCollider2D")
      .Field("points", &TSEdgeCollider2D::points)
      .Field("loop", &TSEdgeCollider2D::loop);
}

template <auto member>
void DeclareConstraintSetting(const char* name) {
  using T = TSConstraint;
  DeclareSetting<T, &T::Settings, &T::SetSettings, member>(name);
}

void DeclareConstraint() {
  using T = TSConstraint;
  using enum TSConstraintKind;
  lua::DeclareEnum<TSConstraintKind>("FrameSync.TSConstraintKind",
                                     {{"PointOnPoint", PointOnPoint},
                                      {"PointOnLine", PointOnLine},
                                      {"PointPointDistance", PointPointDistance},
                                      {"FixedAngle", FixedAngle},
                                      {"Spring", Spring}});
  Declare<T, Component>("FrameSync.TSConstraint")
      .Field("kind", &T::kind)
      .Field("body2", &T::body2)
      .Field("localAnchor1", &T::localAnchor1)
      .Field("localAnchor2", &T::localAnchor2)
      .Field("lineNormal", &T::lineNormal)
      .Method("Connect()", &T::Connect)
      .Property("isConnected", &T::IsConnected)
      .Property("Constraint", &T::Constraint);
  DeclareConstraintSetting<&TSConstraintSettings::biasFactor>("biasFactor");
  DeclareConstraintSetting<&TSConstraintSettings::softness>("softness");
  DeclareConstraintSetting<&TSConstraintSettings::distance>("distance");
  DeclareConstraintSetting<&TSConstraintSettings::behavior>("behavior");
  DeclareConstraintSetting<&TSConstraintSettings::SpringType>("SpringType");
}

}  // namespace

void DeclareSyncedComponents() {
  lua::DeclareEnum<ForceMode>("FrameSync.ForceMode",
                              {{"Force", ForceMode::Force}, {"Impulse", ForceMode::Impulse}});

  Declare<SyncedCollider, Component>("FrameSync.SyncedCollider")
      .Property("hasBody", &SyncedCollider::HasBody)
      .Property("bodyId", &SyncedCollider::BodyId);
  DeclareSurface<&BodySurface::isTrigger>("isTrigger");
  DeclareSurface<&BodySurface::friction>("friction");
  DeclareSurface<&BodySurface::restitution>("restitution");

  DeclareTwins<TSCollider, TSCollision>("", "constraints");
  DeclareTwins<TSCollider2D, TSCollision2D>("2D", "freezeRotation");
  DeclareShapes();
  DeclareConstraint();
}

}  // namespace tamrik
