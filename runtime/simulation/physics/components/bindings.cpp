#include "runtime/simulation/physics/components/bindings.h"

#include "platform/lua/declare.h"
#include "runtime/simulation/physics/components/ts_collider.h"
#include "runtime/simulation/physics/components/ts_collider_2d.h"
#include "runtime/simulation/physics/components/ts_collision.h"
#include "runtime/simulation/physics/components/ts_constraint.h"
#include "runtime/simulation/physics/components/ts_joint_2d.h"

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

template <class Value>
using Check = void (*)(Value);

/// Names the setting in what `check` finds wrong with a value.
template <class Value>
void Checked(const char* name, Check<Value> check, const Value& value) {
  if (!check) return;
  try {
    check(value);
  } catch (const Error& failure) {
    throw Error("{}: {}", name, failure.what());
  }
}

/// A setting of a 2D joint, under the name of its snapshot member. `access` gives it in the kind.
template <class Kind, class Access,
          class Value = std::remove_cvref_t<std::invoke_result_t<Access, Kind&>>>
void JointSetting(const char* name, Access access, Check<Value> check = nullptr) {
  using T = SyncedJoint2D<Kind>;
  lua::Extend<T>().StoredProperty(
      name,
      [access](const T& self) {
        Kind kind = self.Settings();
        return Value(std::invoke(access, kind));
      },
      [name, access, check](T& self, Value value) {
        Checked(name, check, value);
        self.Edit([&](Kind& kind) { std::invoke(access, kind) = value; });
      });
}

/// The same for a setting that the joint works out when it is made, where it is nil.
template <class Kind, class Access,
          class Value = std::remove_cvref_t<std::invoke_result_t<Access, Kind&>>>
void GuessedSetting(const char* name, Access access, JointGuess guess) {
  using T = SyncedJoint2D<Kind>;
  lua::Extend<T>().StoredProperty(
      name,
      [access, guess](const T& self) -> std::optional<Value> {
        Kind kind = self.Settings();
        if (!self.IsGiven(guess)) return std::nullopt;
        return std::invoke(access, kind);
      },
      [name, access, guess](T& self, std::optional<Value> value) {
        self.SetGiven(name, guess, value.has_value());
        if (value) self.Edit([&](Kind& kind) { std::invoke(access, kind) = *value; });
      });
}

template <class Kind>
void DeclareJoint(const char* name) {
  Declare<SyncedJoint2D<Kind>, TSJoint2D>(name);
}

template <class Kind>
void AnchorSettings(bool isPinned) {
  if (isPinned) {
    GuessedSetting<Kind>("LocalAnchorA", &Kind::anchorA, JointGuess::AnchorA);
  } else {
    JointSetting<Kind>("LocalAnchorA", &Kind::anchorA);
  }
  JointSetting<Kind>("LocalAnchorB", &Kind::anchorB);
}

void DeclareLengthJoints() {
  using namespace physics2d;
  using enum JointGuess;
  DeclareJoint<DistanceJoint>("FrameSync.TSDistanceJoint2D");
  AnchorSettings<DistanceJoint>(false);
  GuessedSetting<DistanceJoint>("Length", &DistanceJoint::length, Length);
  JointSetting<DistanceJoint>("Frequency", &DistanceJoint::frequency, joint_checks::NotNegative);
  JointSetting<DistanceJoint>("DampingRatio", &DistanceJoint::dampingRatio);

  DeclareJoint<RopeJoint>("FrameSync.TSRopeJoint2D");
  AnchorSettings<RopeJoint>(false);
  GuessedSetting<RopeJoint>("MaxLength", &RopeJoint::maxLength, Length);

  DeclareJoint<SliderJoint>("FrameSync.TSSliderJoint2D");
  AnchorSettings<SliderJoint>(false);
  GuessedSetting<SliderJoint>("MaxLength", &SliderJoint::maxLength, Length);
  JointSetting<SliderJoint>("MinLength", &SliderJoint::minLength, joint_checks::NotNegative);
  JointSetting<SliderJoint>("Frequency", &SliderJoint::frequency, joint_checks::NotNegative);
  JointSetting<SliderJoint>("DampingRatio", &SliderJoint::dampingRatio);

  DeclareJoint<PulleyJoint>("FrameSync.TSPulleyJoint2D");
  JointSetting<PulleyJoint>("GroundAnchorA", &PulleyJoint::groundAnchorA);
  JointSetting<PulleyJoint>("GroundAnchorB", &PulleyJoint::groundAnchorB);
  AnchorSettings<PulleyJoint>(false);
  GuessedSetting<PulleyJoint>("LengthA", &PulleyJoint::lengthA, Length);
  GuessedSetting<PulleyJoint>("LengthB", &PulleyJoint::lengthB, LengthB);
  JointSetting<PulleyJoint>("Ratio", &PulleyJoint::ratio, joint_checks::Positive);
}

/// The limit and the motor of a revolute or prismatic joint, by the names of its snapshot.
template <class Kind>
void LimitAndMotor(const char* lower, const char* upper, const char* maxForce) {
  JointSetting<Kind>("_enableLimit", [](Kind& kind) -> bool& { return kind.limit.isEnabled; });
  JointSetting<Kind>(lower, [](Kind& kind) -> fixed::Fixed& { return kind.limit.lower; });
  JointSetting<Kind>(upper, [](Kind& kind) -> fixed::Fixed& { return kind.limit.upper; });
  JointSetting<Kind>("_enableMotor", [](Kind& kind) -> bool& { return kind.motor.isEnabled; });
  JointSetting<Kind>("_motorSpeed", [](Kind& kind) -> fixed::Fixed& { return kind.motor.speed; });
  JointSetting<Kind>(
      maxForce, [](Kind& kind) -> fixed::Fixed& { return kind.motor.maxForce; },
      joint_checks::NotNegative);
}

void DeclareGuideJoints() {
  using namespace physics2d;
  using enum JointGuess;
  DeclareJoint<RevoluteJoint>("FrameSync.TSRevoluteJoint2D");
  AnchorSettings<RevoluteJoint>(true);
  GuessedSetting<RevoluteJoint>("_referenceAngle", &RevoluteJoint::referenceAngle, ReferenceAngle);
  LimitAndMotor<RevoluteJoint>("_lowerAngle", "_upperAngle", "_maxMotorTorque");

  DeclareJoint<PrismaticJoint>("FrameSync.TSPrismaticJoint2D");
  AnchorSettings<PrismaticJoint>(true);
  JointSetting<PrismaticJoint>("_localXAxisA", &PrismaticJoint::axis, joint_checks::NonZero);
  GuessedSetting<PrismaticJoint>("m_referenceAngle", &PrismaticJoint::referenceAngle,
                                 ReferenceAngle);
  LimitAndMotor<PrismaticJoint>("_lowerTranslation", "_upperTranslation", "_maxMotorForce");

  DeclareJoint<WheelJoint>("FrameSync.TSWheelJoint2D");
  AnchorSettings<WheelJoint>(true);
  JointSetting<WheelJoint>("m_localXAxisA", &WheelJoint::axis, joint_checks::NonZero);
  JointSetting<WheelJoint>("SpringFrequencyHz", &WheelJoint::frequency, joint_checks::NotNegative);
  JointSetting<WheelJoint>("SpringDampingRatio", &WheelJoint::dampingRatio);
  JointSetting<WheelJoint>("m_enableMotor",
                           [](WheelJoint& kind) -> bool& { return kind.motor.isEnabled; });
  JointSetting<WheelJoint>("m_motorSpeed",
                           [](WheelJoint& kind) -> fixed::Fixed& { return kind.motor.speed; });
  JointSetting<WheelJoint>(
      "m_maxMotorTorque", [](WheelJoint& kind) -> fixed::Fixed& { return kind.motor.maxForce; },
      joint_checks::NotNegative);

  DeclareJoint<WeldJoint>("FrameSync.TSWeldJoint2D");
  AnchorSettings<WeldJoint>(true);
  GuessedSetting<WeldJoint>("ReferenceAngle", &WeldJoint::referenceAngle, ReferenceAngle);
  JointSetting<WeldJoint>("FrequencyHz", &WeldJoint::frequency, joint_checks::NotNegative);
  JointSetting<WeldJoint>("DampingRatio", &WeldJoint::dampingRatio);
}

template <class Kind>
void AngleSettings(const char* name) {
  DeclareJoint<Kind>(name);
  JointSetting<Kind>("BiasFactor", &Kind::biasFactor);
  JointSetting<Kind>("MaxImpulse", &Kind::maxImpulse, joint_checks::NotNegative);
  JointSetting<Kind>("Softness", &Kind::softness, joint_checks::NotNegative);
  GuessedSetting<Kind>("_targetAngle", &Kind::targetAngle, JointGuess::Target);
}

void DeclareDriveJoints() {
  using namespace physics2d;
  using enum JointGuess;
  AngleSettings<AngleJoint>("FrameSync.TSAngleJoint2D");
  AngleSettings<FixedAngleJoint>("FrameSync.TSFixedAngleJoint2D");

  DeclareJoint<FixedMouseJoint>("FrameSync.TSFixedMouseJoint2D");
  JointSetting<FixedMouseJoint>("LocalAnchorB", &FixedMouseJoint::anchorB);
  GuessedSetting<FixedMouseJoint>("_targetA", &FixedMouseJoint::target, Target);
  JointSetting<FixedMouseJoint>("_frequency", &FixedMouseJoint::frequency,
                                joint_checks::NotNegative);
  JointSetting<FixedMouseJoint>("_dampingRatio", &FixedMouseJoint::dampingRatio);
  GuessedSetting<FixedMouseJoint>("_maxForce", &FixedMouseJoint::maxForce, MaxForce);

  DeclareJoint<FrictionJoint>("FrameSync.TSFrictionJoint2D");
  AnchorSettings<FrictionJoint>(true);
  JointSetting<FrictionJoint>("MaxForce", &FrictionJoint::maxForce, joint_checks::NotNegative);
  JointSetting<FrictionJoint>("MaxTorque", &FrictionJoint::maxTorque, joint_checks::NotNegative);

  DeclareJoint<MotorJoint>("FrameSync.TSMotorJoint2D");
  JointSetting<MotorJoint>("CorrectionFactor", &MotorJoint::correctionFactor);
  GuessedSetting<MotorJoint>("_linearOffset", &MotorJoint::linearOffset, Target);
  GuessedSetting<MotorJoint>("_angularOffset", &MotorJoint::angularOffset, ReferenceAngle);
  JointSetting<MotorJoint>("_maxForce", &MotorJoint::maxForce, joint_checks::NotNegative);
  JointSetting<MotorJoint>("_maxTorque", &MotorJoint::maxTorque, joint_checks::NotNegative);

  Declare<TSGearJoint2D, TSJoint2D>("FrameSync.TSGearJoint2D")
      .StoredProperty("JointA", &TSGearJoint2D::JointA, &TSGearJoint2D::SetJointA)
      .StoredProperty("JointB", &TSGearJoint2D::JointB, &TSGearJoint2D::SetJointB)
      .StoredProperty("_ratio", &TSGearJoint2D::Ratio, &TSGearJoint2D::SetRatio);
}

void DeclareJoints2D() {
  Declare<TSJoint2D, Component>("FrameSync.TSJoint2D")
      .StoredProperty("BodyA", &TSJoint2D::GetBodyA, &TSJoint2D::SetBodyA)
      .Property("BodyB", &TSJoint2D::GetBodyB)
      .StoredProperty("Breakpoint", &TSJoint2D::Breakpoint, &TSJoint2D::SetBreakpoint)
      .StoredProperty("CollideConnected", &TSJoint2D::CollideConnected,
                      &TSJoint2D::SetCollideConnected)
      .StoredProperty("Enabled", &TSJoint2D::Enabled, &TSJoint2D::SetEnabled)
      .Property("hasJoint", &TSJoint2D::HasJoint)
      .Method("Connect()", &TSJoint2D::Connect);
  DeclareLengthJoints();
  DeclareGuideJoints();
  DeclareDriveJoints();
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
  DeclareJoints2D();
  DeclareConstraint();
}

}  // namespace tamrik
