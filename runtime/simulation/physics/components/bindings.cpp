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
lua::Declaration<T> DeclareSetting(const char* name) {
  using Value = std::remove_cvref_t<decltype((std::declval<T>().*read)().*member)>;
  return lua::Extend<T>().StoredProperty(
      name, [](const T& self) { return Value((self.*read)().*member); },
      [](T& self, Value value) {
        auto record = (self.*read)();
        record.*member = value;
        (self.*write)(record);
      });
}

template <auto member>
lua::Declaration<SyncedCollider> DeclareSurface(const char* name) {
  using T = SyncedCollider;
  return DeclareSetting<T, &T::Surface, &T::SetSurface, member>(name);
}

template <class Space, auto member>
lua::Declaration<SyncedRigidBody<Space>> DeclareMotion(const char* name) {
  using T = SyncedRigidBody<Space>;
  return DeclareSetting<T, &T::GetMotion, &T::SetMotion, member>(name);
}

template <class Space>
void DeclareRigidBody(std::string name, const char* freezeName) {
  using T = SyncedRigidBody<Space>;
  using Motion = BodyMotion<Space>;
  Declare<T, Component>(std::move(name))
      .Method("AddForce(force, mode)", &T::AddForce)
      .Defaults(ForceMode::Force)
      .Describe(
          "A `ForceMode.Force` acts throughout the next step; an `Impulse` changes the velocity at "
          "once. Without a body yet, it is lost.")
      .Method("AddForceAtPosition(force, position, mode)", &T::AddForceAtPosition)
      .Defaults(ForceMode::Force)
      .Describe("At a point in the world, so that it turns the body as well.")
      .Method("AddTorque(torque, mode)", &T::AddTorque)
      .Defaults(ForceMode::Force)
      .Describe("About the body's centre: a vector in 3D, a number about z in 2D.");
  DeclareMotion<Space, &Motion::mass>("mass").Describe(
      "1 by default. These settings are the body's while it has one.");
  DeclareMotion<Space, &Motion::drag>("drag").Describe(
      "How fast the velocity dies away by itself; 0 by default.");
  DeclareMotion<Space, &Motion::angularDrag>("angularDrag").Describe("The same for the spin.");
  DeclareMotion<Space, &Motion::useGravity>("useGravity");
  DeclareMotion<Space, &Motion::isKinematic>("isKinematic")
      .Describe("Moved only by its velocity and by scripts; forces and contacts don't move it.");
  DeclareMotion<Space, &Motion::freeze>(freezeName)
      .Describe(
          "In 3D, `constraints`: the `Freeze` flags of the axes that may not move or turn. In 2D, "
          "`freezeRotation`: no turning.");
  DeclareMotion<Space, &Motion::velocity>("velocity").Describe("World units a second.");
  DeclareMotion<Space, &Motion::angularVelocity>("angularVelocity")
      .Describe("Radians a second: a vector in 3D, a number about z in 2D.");
}

/// What both worlds have, under names that end in `suffix`.
template <class Collider, class Record>
void DeclareTwins(const std::string& suffix, const char* freezeName) {
  using Space = typename Record::Space;
  using Transform = SyncedTransform<Space>;
  const auto named = [&](const char* name) { return "FrameSync." + (name + suffix); };

  Declare<Transform, Component>(named("TSTransform"))
      .DescribeType(
          "An object's pose in fixed point, which its engine transform shows at the end of each "
          "frame. With a body it is the body's pose; without one it moves with the nearest "
          "synchronised transform above it.")
      .Property("position", &Transform::Position, &Transform::SetPosition)
      .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
      .Describe("A quaternion in 3D; in 2D, degrees about z.")
      .Method("Translate(shift)", &Transform::Translate)
      .Describe("Moves by `shift`, in the world's axes.");

  DeclareRigidBody<Space>(named("TSRigidBody"), freezeName);

  Declare<Collider, SyncedCollider>(named("TSCollider"))
      .Field("center", &Collider::center)
      .Describe(
          "From the object to the middle of the shape, in the object's own space; read when the "
          "body is made, as the shape's measures are.")
      .Property("tsTransform", &Collider::GetSyncedTransform)
      .Describe("Its object's synchronised transform, which the object gets if it has none.")
      .Property("attachedRigidbody", &Collider::GetRigidBody)
      .Describe(
          "The rigid body that moves this collider, or nil for a static one. The first collider of "
          "an object moves as its rigid body says; any other is carried by the nearest such "
          "collider on its object or above it.");

  lua::DeclareValue<ContactPoint<Space>>(named("TSContactPoint"))
      .Property("point", &ContactPoint<Space>::point)
      .Property("normal", &ContactPoint<Space>::normal)
      .Describe("Of length 1, pointing away from the other body.");

  Declare<Record>(named("TSCollision"))
      .DescribeType(
          "What one object's `OnSyncedCollisionEnter` and the other contact functions receive: the "
          "other side, as of the end of the step.")
      .Property("gameObject", [](const Record& record) { return record.gameObject; })
      .Describe("The other object.")
      .Property("collider",
                [](const Record& record) {
                  return std::static_pointer_cast<Collider>(record.collider.Lock());
                })
      .Describe("The other object's collider.")
      .Property("transform", [](const Record& record) { return record.transform; })
      .Describe("The other object's synchronised transform.")
      .Property("rigidbody", [](const Record& record) { return record.rigidbody; })
      .Describe("The other object's rigid body; nil if it is static.")
      .Property("relativeVelocity", [](const Record& record) { return record.relativeVelocity; })
      .Describe("The other body's velocity less this one's.")
      .Property("contacts", [](const Record& record) { return record.contacts; })
      .Describe("Where the bodies touch; none for a trigger, or once the contact has ended.");
}

void DeclareShapes() {
  lua::Extend<TSCollider>()
      .Property("Body", &TSCollider::Body)
      .Describe(
          "Its body in the 3D world while it has one, to read and push as a `Physics3D.Body`; nil "
          "before a launcher adds it.");
  Declare<TSBoxCollider, TSCollider>("FrameSync.TSBoxCollider")
      .Field("size", &TSBoxCollider::size)
      .Describe("The box's whole size, (1, 1, 1) by default, times the object's scale.");
  Declare<TSSphereCollider, TSCollider>("FrameSync.TSSphereCollider")
      .Field("radius", &TSSphereCollider::radius)
      .Describe("0.5 by default, times the largest of the object's scales.");
  Declare<TSCapsuleCollider, TSCollider>("FrameSync.TSCapsuleCollider")
      .Field("radius", &TSCapsuleCollider::radius)
      .Describe("0.5 by default.")
      .Field("length", &TSCapsuleCollider::length)
      .Describe("Between the centres of its two caps, along y; 1 by default.");

  Declare<TSBoxCollider2D, TSCollider2D>("FrameSync.TSBoxCollider2D")
      .Field("size", &TSBoxCollider2D::size)
      .Describe("The rectangle's whole size, (1, 1) by default, times the object's scale.");
  Declare<TSCircleCollider2D, TSCollider2D>("FrameSync.TSCircleCollider2D")
      .Field("radius", &TSCircleCollider2D::radius)
      .Describe("0.5 by default.");
  Declare<TSPolygonCollider2D, TSCollider2D>("FrameSync.TSPolygonCollider2D")
      .Field("points", &TSPolygonCollider2D::points)
      .Describe("In the object's space; the shape is their convex hull.");
  Declare<TSEdgeCollider2D, TSCollider2D>("FrameSync.TSEdgeCollider2D")
      .Field("points", &TSEdgeCollider2D::points)
      .Describe("A line through these points, for ground and walls.")
      .Field("loop", &TSEdgeCollider2D::loop)
      .Describe("Joins the last point to the first.");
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
      .Describe(
          "True from the moment a launcher adds its body until one removes it or the collider is "
          "destroyed.")
      .Property("bodyId", &SyncedCollider::BodyId)
      .Describe(
          "The body's id, as snapshots and `GetSceneObjectByBodyId` name it; -1 without one.");
  DeclareSurface<&BodySurface::isTrigger>("isTrigger")
      .Describe(
          "A trigger reports overlaps as `OnSyncedTriggerEnter` and the rest, and stops nothing.");
  DeclareSurface<&BodySurface::friction>("friction").Describe("0.6 by default.");
  DeclareSurface<&BodySurface::restitution>("restitution")
      .Describe("Bounciness, from 0 (none, the default) to 1.");

  DeclareTwins<TSCollider, TSCollision>("", "constraints");
  DeclareTwins<TSCollider2D, TSCollision2D>("2D", "freezeRotation");
  DeclareShapes();
  DeclareJoints2D();
  DeclareConstraint();
}

}  // namespace tamrik
