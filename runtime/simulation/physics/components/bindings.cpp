/*
 * Makes the synchronised physics components usable from Lua, with their names, properties,
 * methods, default arguments and help texts. `DeclareSyncedComponents` is the way in and runs the
 * other functions from base types to derived ones. What the 2D and 3D worlds share is declared by
 * one template, run once for each space. Settings kept in a record or a joint description go
 * through small helpers that turn a pointer to a member into a getter and a setter; such a setter
 * changes one member and leaves the rest to the component. A type is declared by `Declare` before
 * `lua::Extend` adds to it.
 */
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
  // The member pointers are template arguments, so the two lambdas capture nothing. The getter
  // returns a copy of the member, because the record that `read` gives may be a temporary that
  // ends with the call.
  return lua::Extend<T>().StoredProperty(
      name, [](const T& self) { return Value((self.*read)().*member); },
      [](T& self, Value value) {
        // `auto` drops a reference, so the change is made on a copy and reaches the component only
        // through `write`. Reading the record first keeps its other members as they are.
        auto record = (self.*read)();
        record.*member = value;
        (self.*write)(record);
      });
}

// Fixes the reader and writer of the surface record, so that a call names just the member: with
// `&BodySurface::friction`, a read gives `Surface().friction`, and a write passes `SetSurface` the
// same record with a new friction.
template <auto member>
lua::Declaration<SyncedCollider> DeclareSurface(const char* name) {
  using T = SyncedCollider;
  return DeclareSetting<T, &T::Surface, &T::SetSurface, member>(name);
}

// The same for the motion record of a rigid body. `Space` has to be spelt out, since nothing in
// the arguments tells the compiler which space's body is meant.
template <class Space, auto member>
lua::Declaration<SyncedRigidBody<Space>> DeclareMotion(const char* name) {
  using T = SyncedRigidBody<Space>;
  return DeclareSetting<T, &T::GetMotion, &T::SetMotion, member>(name);
}

template <class Space>
void DeclareRigidBody(std::string name, const char* freezeName) {
  using T = SyncedRigidBody<Space>;
  using Motion = BodyMotion<Space>;
  // The type and its methods come first, and the settings below are then added to it one by one.
  // `Defaults` fills the last parameter, `mode`, so a script may call `AddForce(force)` alone.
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
  // The motion settings share one record, and setting any of them writes all of it: a new `mass`
  // also writes back the velocity that was read a moment before.
  DeclareMotion<Space, &Motion::mass>("mass").Describe(
      "1 by default. These settings are the body's while it has one.");
  DeclareMotion<Space, &Motion::drag>("drag").Describe(
      "How fast the velocity dies away by itself; 0 by default.");
  DeclareMotion<Space, &Motion::angularDrag>("angularDrag").Describe("The same for the spin.");
  DeclareMotion<Space, &Motion::useGravity>("useGravity")
      .Describe("True by default; false leaves the body out of the configuration's gravity.");
  DeclareMotion<Space, &Motion::isKinematic>("isKinematic")
      .Describe("Moved only by its velocity and by scripts; forces and contacts don't move it.");
  // One member under two names. The caller passes the name that suits the space, and the help text
  // covers both meanings, since this line serves 2D and 3D alike.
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
  // Builds the full Lua name: "TSCollider" becomes "FrameSync.TSCollider" with an empty suffix and
  // "FrameSync.TSCollider2D" with "2D". The inner sum is a `std::string` because `suffix` is one;
  // two bare literals could not be added.
  const auto named = [&](const char* name) { return "FrameSync." + (name + suffix); };

  // The space is taken from the collision record, so the transform, the rigid body and the contact
  // point follow from it and can't be of another space. `Collider` is passed separately and has to
  // be the one that belongs to that space.
  Declare<Transform, Component>(named("TSTransform"))
      .DescribeType(
          "An object's pose in fixed point, which its engine transform shows at the end of each "
          "frame. With a body it is the body's pose; without one it moves with the nearest "
          "synchronised transform above it.")
      .Property("position", &Transform::Position, &Transform::SetPosition)
      .Describe("In the world; setting it moves the body, if the object has one.")
      .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
      .Describe("A quaternion in 3D; in 2D, degrees about z.")
      .Method("Translate(shift)", &Transform::Translate)
      .Describe("Moves by `shift`, in the world's axes.");

  DeclareRigidBody<Space>(named("TSRigidBody"), freezeName);

  // `tsTransform` and `attachedRigidbody` have a getter and no setter, as they follow from where
  // the collider sits among the objects. `center` is a plain field: a change after the body is
  // made does not reshape that body.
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
      .Describe("In the world.")
      .Property("normal", &ContactPoint<Space>::normal)
      .Describe("Of length 1, pointing away from the other body.");

  // The return types of the lambdas are deduced, which drops references, so a getter hands out a
  // copy of the member. A script that keeps `contacts` therefore does not refer into the record.
  Declare<Record>(named("TSCollision"))
      .DescribeType(
          "What one object's `OnSyncedCollisionEnter` and the other contact functions receive: the "
          "other side, as of the end of the step.")
      .Property("gameObject", [](const Record& record) { return record.gameObject; })
      .Describe("The other object.")
      .Property("collider",
                [](const Record& record) {
                  // The cast is not checked at run time, so a record may only ever hold colliders
                  // of its own space: `TSCollider` in a `TSCollision`, `TSCollider2D` in a
                  // `TSCollision2D`. An empty pointer stays empty through the cast.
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
  // `Body` exists for 3D alone, so it can't stand in `DeclareTwins`. It extends the type that
  // `DeclareTwins` declares, and so this function has to run after it.
  lua::Extend<TSCollider>()
      .Property("Body", &TSCollider::Body)
      .Describe(
          "Its body in the 3D world while it has one, to read and push as a `Physics3D.Body`; nil "
          "before a launcher adds it.");
  // A shape declares just its own measures. `center` comes from its base `TSCollider`, and
  // `friction`, `isTrigger` and the like from `SyncedCollider` below that.
  Declare<TSBoxCollider, TSCollider>("FrameSync.TSBoxCollider")
      .Field("size", &TSBoxCollider::size)
      .Describe("The box's whole size, (1, 1, 1) by default, times the object's scale.");
  Declare<TSSphereCollider, TSCollider>("FrameSync.TSSphereCollider")
      .Field("radius", &TSSphereCollider::radius)
      .Describe("0.5 by default, times the largest of the object's scales.");
  // `length` leaves out the round ends, so the whole height is `length` + 2 x `radius`: 1 + 2 x
  // 0.5 = 2 with the defaults, before any scale.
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
  // As the shape is a hull, the order of the points does not matter and a point inside the others
  // has no effect; a hollow outline can't be made with one such collider.
  Declare<TSPolygonCollider2D, TSCollider2D>("FrameSync.TSPolygonCollider2D")
      .Field("points", &TSPolygonCollider2D::points)
      .Describe("In the object's space; the shape is their convex hull.");
  // Here the order of the points does matter. (0, 0), (1, 0), (1, 1) give two segments, and `loop`
  // adds a third from (1, 1) back to (0, 0).
  Declare<TSEdgeCollider2D, TSCollider2D>("FrameSync.TSEdgeCollider2D")
      .Field("points", &TSEdgeCollider2D::points)
      .Describe("A line through these points, for ground and walls.")
      .Field("loop", &TSEdgeCollider2D::loop)
      .Describe("Joins the last point to the first.");
}

// A plain function that throws an `Error` for a value it refuses. Being a pointer, it can be null,
// which stands for a setting that takes any value.
template <class Value>
using Check = void (*)(Value);

/// Names the setting in what `check` finds wrong with a value.
template <class Value>
void Checked(const char* name, Check<Value> check, const Value& value) {
  // Settings declared without a check arrive here with a null pointer, and their values pass as
  // they are.
  if (!check) return;
  try {
    check(value);
  } catch (const Error& failure) {
    // The check does not know which setting it looks at, so the name is put in front here: a
    // refused `Frequency` reads "Frequency: " and then the check's own words. Exceptions other
    // than `Error` pass through unchanged.
    throw Error("{}: {}", name, failure.what());
  }
}

/// A setting of a 2D joint, under the name of its snapshot member. `access` gives it in the kind.
template <class Kind, class Access,
          class Value = std::remove_cvref_t<std::invoke_result_t<Access, Kind&>>>
lua::Declaration<SyncedJoint2D<Kind>> JointSetting(const char* name, Access access,
                                                   Check<Value> check = nullptr) {
  using T = SyncedJoint2D<Kind>;
  // `access` is either a pointer to a member or a lambda, and `std::invoke` takes both:
  // `&DistanceJoint::frequency` gives `kind.frequency`, a lambda can reach deeper, as to
  // `kind.motor.speed`. It must yield a reference into the kind, since the setter assigns through
  // it.
  return lua::Extend<T>().StoredProperty(
      name,
      [access](const T& self) {
        // A local copy that is not const, because `access` takes a `Kind&` while `self` is const
        // here.
        Kind kind = self.Settings();
        return Value(std::invoke(access, kind));
      },
      [name, access, check](T& self, Value value) {
        // Checked before the edit, so a refused value leaves the joint as it was.
        Checked(name, check, value);
        // The lambda refers to locals of this call, so it is good only until `Edit` returns and
        // must not be kept.
        self.Edit([&](Kind& kind) { std::invoke(access, kind) = value; });
      });
}

/// The same for a setting that the joint works out when it is made, where it is nil.
template <class Kind, class Access,
          class Value = std::remove_cvref_t<std::invoke_result_t<Access, Kind&>>>
lua::Declaration<SyncedJoint2D<Kind>> GuessedSetting(const char* name, Access access,
                                                     JointGuess guess) {
  using T = SyncedJoint2D<Kind>;
  // The Lua value is optional: nil means that the joint works the value out when it is made, a
  // number or vector means that the script gave it. `guess` names the mark that tells the two
  // apart.
  return lua::Extend<T>().StoredProperty(
      name,
      [access, guess](const T& self) -> std::optional<Value> {
        Kind kind = self.Settings();
        // Without the mark the answer is nil, whatever the member holds. This lets a script tell a
        // length given as 0 from one still to be worked out.
        if (!self.IsGiven(guess)) return std::nullopt;
        return std::invoke(access, kind);
      },
      [name, access, guess](T& self, std::optional<Value> value) {
        // The mark is set for nil as well as for a value, and comes first. Nil stops there: `Edit`
        // is not called, and the getter hides whatever number the member still has.
        self.SetGiven(name, guess, value.has_value());
        if (value) self.Edit([&](Kind& kind) { std::invoke(access, kind) = *value; });
      });
}

template <class Kind>
lua::Declaration<SyncedJoint2D<Kind>> DeclareJoint(const char* name) {
  // Returned so that the caller can chain `DescribeType`. `TSJoint2D` is named as the base, so
  // that has to be declared before any joint kind.
  return Declare<SyncedJoint2D<Kind>, TSJoint2D>(name);
}

template <class Kind>
void AnchorSettings(bool isPinned) {
  // Pinned joints hold the two anchors at one point, so anchor A can be worked out from B. With A
  // at (1, 0), B at (3, 0), neither turned, and `LocalAnchorB` (1, 0), anchor B lies at (4, 0) in
  // the world, and a nil `LocalAnchorA` becomes (3, 0). Where the anchors may stand apart there is
  // nothing to work out, and A's origin is the default.
  if (isPinned) {
    GuessedSetting<Kind>("LocalAnchorA", &Kind::anchorA, JointGuess::AnchorA)
        .Describe(
            "A point of A in A's frame, or of the world without `BodyA`. Nil: the point of A that "
            "lies at anchor B when the joint is made.");
  } else {
    JointSetting<Kind>("LocalAnchorA", &Kind::anchorA)
        .Describe(
            "A point of A in A's frame, or of the world without `BodyA`; A's origin by default.");
  }
  // Anchor B is never guessed: it is the fixed point from which a nil anchor A or a nil length is
  // measured.
  JointSetting<Kind>("LocalAnchorB", &Kind::anchorB)
      .Describe("A point of B in B's frame; B's origin by default.");
}

void DeclareLengthJoints() {
  using namespace physics2d;
  using enum JointGuess;
  DeclareJoint<DistanceJoint>("FrameSync.TSDistanceJoint2D")
      .DescribeType("Holds the anchors at `Length` apart: a rod, or with a `Frequency` a spring.");
  AnchorSettings<DistanceJoint>(false);
  // The last argument is the `JointGuess` enumerator that `using enum` brings in, not the joint's
  // member of nearly the same name. With the anchors 3 m apart, nil makes a rod of 3 m that starts
  // at rest.
  GuessedSetting<DistanceJoint>("Length", &DistanceJoint::length, Length)
      .Describe("In metres. Nil: how far apart the anchors are when the joint is made.");
  // 0 has to pass the check, as it is the value that selects the rigid rod; just negative
  // frequencies are refused.
  JointSetting<DistanceJoint>("Frequency", &DistanceJoint::frequency, joint_checks::NotNegative)
      .Describe("Of the spring, in hertz; 0, the default, makes a rigid rod.");
  JointSetting<DistanceJoint>("DampingRatio", &DistanceJoint::dampingRatio)
      .Describe("Of the spring: 0 lets it swing on, 1 stops it without overshoot.");

  DeclareJoint<RopeJoint>("FrameSync.TSRopeJoint2D")
      .DescribeType("Keeps the anchors no further apart than `MaxLength`; closer, they are free.");
  AnchorSettings<RopeJoint>(false);
  // Left nil, the rope is taut when it is made: anchors 3 m apart may come closer, but not go
  // beyond 3 m.
  GuessedSetting<RopeJoint>("MaxLength", &RopeJoint::maxLength, Length)
      .Describe("In metres. Nil: how far apart the anchors are when the joint is made.");

  DeclareJoint<SliderJoint>("FrameSync.TSSliderJoint2D")
      .DescribeType("Leaves the anchors free between `MinLength` and `MaxLength` apart.");
  AnchorSettings<SliderJoint>(false);
  // The upper end is guessed and the lower one is not. Anchors 2 m apart, with both settings left
  // alone, may then move between 0 and 2 m.
  GuessedSetting<SliderJoint>("MaxLength", &SliderJoint::maxLength, Length)
      .Describe("In metres. Nil: how far apart the anchors are when the joint is made.");
  JointSetting<SliderJoint>("MinLength", &SliderJoint::minLength, joint_checks::NotNegative)
      .Describe("In metres; 0 by default.");
  JointSetting<SliderJoint>("Frequency", &SliderJoint::frequency, joint_checks::NotNegative)
      .Describe("In hertz, of the springs at the two ends; 0, the default, makes hard stops.");
  JointSetting<SliderJoint>("DampingRatio", &SliderJoint::dampingRatio)
      .Describe("Of the end springs: 0 lets them swing on, 1 stops them without overshoot.");

  DeclareJoint<PulleyJoint>("FrameSync.TSPulleyJoint2D")
      .DescribeType(
          "Hangs each body from a point of the world: length A + `Ratio` x length B stays as it "
          "was.");
  // Both pulleys are points of the world, so they stay where they are when the bodies move; the
  // anchors declared below are in the bodies' own frames.
  JointSetting<PulleyJoint>("GroundAnchorA", &PulleyJoint::groundAnchorA)
      .Describe("The pulley that A hangs from, a point of the world.");
  JointSetting<PulleyJoint>("GroundAnchorB", &PulleyJoint::groundAnchorB)
      .Describe("The pulley that B hangs from, a point of the world.");
  AnchorSettings<PulleyJoint>(false);
  GuessedSetting<PulleyJoint>("LengthA", &PulleyJoint::lengthA, Length)
      .Describe(
          "From `GroundAnchorA` to anchor A, in metres. Nil: as it is when the joint is made.");
  // The second length needs a mark of its own, `LengthB`. If both shared `Length`, giving one of
  // them would make the other count as given too.
  GuessedSetting<PulleyJoint>("LengthB", &PulleyJoint::lengthB, LengthB)
      .Describe(
          "From `GroundAnchorB` to anchor B, in metres. Nil: as it is when the joint is made.");
  // With lengths 3 and 2 and a ratio of 2 the sum is 3 + 2 x 2 = 7, so when A's side shortens to
  // 1, B's grows to 3. A ratio of 0 would take B out of the sum, hence the stricter check.
  JointSetting<PulleyJoint>("Ratio", &PulleyJoint::ratio, joint_checks::Positive)
      .Describe("How much B's side counts against A's; 1 by default, and it must be positive.");
}

/// The limit and the motor of a revolute or prismatic joint, by the names of its snapshot.
template <class Kind>
void LimitAndMotor(const char* lower, const char* upper, const char* maxForce) {
  // The lambdas here spell out a reference as their return type. Without it they would return a
  // copy, and the setter would have nothing in the kind to assign to.
  JointSetting<Kind>("_enableLimit", [](Kind& kind) -> bool& {
    return kind.limit.isEnabled;
  }).Describe("Whether the free motion is held between the lower and upper bounds.");
  // For a hinge the bound counts from the reference angle: with a reference of 0.5 and a lower
  // bound of -0.25, B's angle less A's can go down to 0.25. The bounds have no effect until
  // `_enableLimit` is true.
  JointSetting<Kind>(lower, [](Kind& kind) -> fixed::Fixed& { return kind.limit.lower; })
      .Describe(
          "The lower bound: radians from the reference angle for a hinge, metres along the axis "
          "from anchor A for a prismatic joint.");
  JointSetting<Kind>(upper, [](Kind& kind) -> fixed::Fixed& {
    return kind.limit.upper;
  }).Describe("The upper bound, in the same units as the lower.");
  // Switching the motor on is not enough: the most it may push with is 0 by default, so that has
  // to be raised as well before anything moves.
  JointSetting<Kind>("_enableMotor", [](Kind& kind) -> bool& {
    return kind.motor.isEnabled;
  }).Describe("Whether the motor drives the free motion at `_motorSpeed`.");
  JointSetting<Kind>("_motorSpeed", [](Kind& kind) -> fixed::Fixed& {
    return kind.motor.speed;
  }).Describe("Radians a second for a hinge, metres a second for a prismatic joint.");
  // One member serves as a torque or as a force, and the name passed in says which:
  // `_maxMotorTorque` for the hinge, `_maxMotorForce` for the prismatic joint.
  JointSetting<Kind>(
      maxForce, [](Kind& kind) -> fixed::Fixed& { return kind.motor.maxForce; },
      joint_checks::NotNegative)
      .Describe(
          "The most the motor may push with: a torque for a hinge, a force for a prismatic joint; "
          "0 by default, which drives nothing.");
}

void DeclareGuideJoints() {
  using namespace physics2d;
  using enum JointGuess;
  DeclareJoint<RevoluteJoint>("FrameSync.TSRevoluteJoint2D")
      .DescribeType("A hinge: B turns about anchor B, which stays on anchor A.");
  AnchorSettings<RevoluteJoint>(true);
  // Made with A at 0.2 and B at 0.7 radians, a nil reference becomes 0.5, so the hinge stands at 0
  // in the pose it was made in, and its limits count from there.
  GuessedSetting<RevoluteJoint>("_referenceAngle", &RevoluteJoint::referenceAngle, ReferenceAngle)
      .Describe(
          "B's angle less A's at which the hinge stands at 0, in radians. Nil: as it is when the "
          "joint is made.");
  LimitAndMotor<RevoluteJoint>("_lowerAngle", "_upperAngle", "_maxMotorTorque");

  DeclareJoint<PrismaticJoint>("FrameSync.TSPrismaticJoint2D")
      .DescribeType("B slides along an axis of A and does not turn.");
  AnchorSettings<PrismaticJoint>(true);
  // A zero vector has no direction, so it is refused. As the length does not count, (2, 0) means
  // the same axis as (1, 0).
  JointSetting<PrismaticJoint>("_localXAxisA", &PrismaticJoint::axis, joint_checks::NonZero)
      .Describe(
          "The direction B slides along, in A's frame; (1, 0) by default, and not zero. Its length "
          "does not count.");
  // The spelling differs from the hinge's `_referenceAngle` and the weld's `ReferenceAngle`
  // because a setting goes by the name of its snapshot member. Evening the names out would part
  // them from the snapshots and break scripts that use them.
  GuessedSetting<PrismaticJoint>("m_referenceAngle", &PrismaticJoint::referenceAngle,
                                 ReferenceAngle)
      .Describe(
          "B's angle less A's that the joint keeps, in radians. Nil: as it is when the joint is "
          "made.");
  LimitAndMotor<PrismaticJoint>("_lowerTranslation", "_upperTranslation", "_maxMotorForce");

  DeclareJoint<WheelJoint>("FrameSync.TSWheelJoint2D")
      .DescribeType(
          "B turns freely and rides on a spring along an axis of A, as a wheel on its suspension.");
  AnchorSettings<WheelJoint>(true);
  JointSetting<WheelJoint>("m_localXAxisA", &WheelJoint::axis, joint_checks::NonZero)
      .Describe(
          "The axis of the suspension, in A's frame; (0, 1) by default, and not zero. Its length "
          "does not count.");
  // At the default of 2 hertz an undamped swing takes half a second. 0 passes the check, because
  // it has a meaning of its own here.
  JointSetting<WheelJoint>("SpringFrequencyHz", &WheelJoint::frequency, joint_checks::NotNegative)
      .Describe(
          "Of the suspension, in hertz; 2 by default, and 0 lets B slide freely along the axis.");
  JointSetting<WheelJoint>("SpringDampingRatio", &WheelJoint::dampingRatio)
      .Describe(
          "Of the suspension: 0.7 by default; 0 lets it swing on, 1 stops it without overshoot.");
  // The wheel has a motor but no limit, and its names start with `m_`, so its motor settings are
  // declared here one by one; `LimitAndMotor` would also reach for `kind.limit`.
  JointSetting<WheelJoint>("m_enableMotor", [](WheelJoint& kind) -> bool& {
    return kind.motor.isEnabled;
  }).Describe("Whether the motor turns B at `m_motorSpeed`.");
  JointSetting<WheelJoint>("m_motorSpeed", [](WheelJoint& kind) -> fixed::Fixed& {
    return kind.motor.speed;
  }).Describe("Radians a second of B's turn relative to A.");
  JointSetting<WheelJoint>(
      "m_maxMotorTorque", [](WheelJoint& kind) -> fixed::Fixed& { return kind.motor.maxForce; },
      joint_checks::NotNegative)
      .Describe("The most torque the motor may turn with; 0 by default, which drives nothing.");

  DeclareJoint<WeldJoint>("FrameSync.TSWeldJoint2D")
      .DescribeType("Holds the two bodies as one; with a `FrequencyHz` it bends like a spring.");
  // With anchor A and the reference angle both left nil, the weld keeps the bodies exactly as they
  // stand when it is made.
  AnchorSettings<WeldJoint>(true);
  GuessedSetting<WeldJoint>("ReferenceAngle", &WeldJoint::referenceAngle, ReferenceAngle)
      .Describe(
          "B's angle less A's that the weld keeps, in radians. Nil: as it is when the joint is "
          "made.");
  JointSetting<WeldJoint>("FrequencyHz", &WeldJoint::frequency, joint_checks::NotNegative)
      .Describe("Of the bending, in hertz; 0, the default, makes it rigid.");
  JointSetting<WeldJoint>("DampingRatio", &WeldJoint::dampingRatio)
      .Describe("Of the bending: 0 lets it swing on, 1 stops it without overshoot.");
}

template <class Kind>
void AngleSettings(const char* name) {
  // The result is dropped, as this function serves two kinds that need different help texts;
  // `DeclareDriveJoints` adds those afterwards through `lua::Extend`.
  DeclareJoint<Kind>(name);
  // At 0.2 an error of 1 radian shrinks to 0.8 after one step and 0.64 after two, as long as
  // `MaxImpulse` and `Softness` don't hold it back.
  JointSetting<Kind>("BiasFactor", &Kind::biasFactor)
      .Describe("The share of the angle's error taken away in one step; 0.2 by default.");
  JointSetting<Kind>("MaxImpulse", &Kind::maxImpulse, joint_checks::NotNegative)
      .Describe("The most angular impulse it gives in one step; unbounded by default.");
  JointSetting<Kind>("Softness", &Kind::softness, joint_checks::NotNegative)
      .Describe("How far it gives under load; 0, the default, is stiff.");
  // The kind decides what the angle is measured from. Made with A at 0.3 and B at 1 radian, nil
  // becomes 0.7 for `AngleJoint` and 1 for `FixedAngleJoint`.
  GuessedSetting<Kind>("_targetAngle", &Kind::targetAngle, JointGuess::Target)
      .Describe(
          "In radians: B's angle less A's, or B's own angle against the world. Nil: as it is when "
          "the joint is made.");
}

void DeclareDriveJoints() {
  using namespace physics2d;
  using enum JointGuess;
  AngleSettings<AngleJoint>("FrameSync.TSAngleJoint2D");
  AngleSettings<FixedAngleJoint>("FrameSync.TSFixedAngleJoint2D");
  lua::Extend<SyncedJoint2D<AngleJoint>>().DescribeType(
      "Keeps B's angle less A's at `_targetAngle`, with a bounded impulse.");
  lua::Extend<SyncedJoint2D<FixedAngleJoint>>().DescribeType(
      "Keeps B's angle against the world at `_targetAngle`, with a bounded impulse.");

  DeclareJoint<FixedMouseJoint>("FrameSync.TSFixedMouseJoint2D");
  // Declared directly and not by `AnchorSettings`, since this kind is tied to a target in the
  // world in place of an anchor A.
  JointSetting<FixedMouseJoint>("LocalAnchorB", &FixedMouseJoint::anchorB)
      .Describe("The point of B that is dragged, in B's frame. B's origin by default.");
  // `Target` marks a point here and an angle in `AngleSettings`. The mark says just whether a
  // value was given; its type comes from the member.
  GuessedSetting<FixedMouseJoint>("_targetA", &FixedMouseJoint::target, Target)
      .Describe(
          "The point of the world that anchor B is dragged to; move it to drag. Nil: where anchor "
          "B is when the joint is made.");
  JointSetting<FixedMouseJoint>("_frequency", &FixedMouseJoint::frequency,
                                joint_checks::NotNegative)
      .Describe("Of the spring, in hertz; 5 by default.");
  JointSetting<FixedMouseJoint>("_dampingRatio", &FixedMouseJoint::dampingRatio)
      .Describe("Of the spring: 0.7 by default; 0 lets it swing on, 1 stops it without overshoot.");
  // For a B of mass 2 the guess is 2000. It is taken when the joint is made, so a later change of
  // mass does not move it.
  GuessedSetting<FixedMouseJoint>("_maxForce", &FixedMouseJoint::maxForce, MaxForce)
      .Describe(
          "The most force the spring pulls with. Nil: a thousand times B's mass when the joint is "
          "made.");

  DeclareJoint<FrictionJoint>("FrameSync.TSFrictionJoint2D")
      .DescribeType("Slows B's sliding and turning over A, as a floor seen from above does.");
  AnchorSettings<FrictionJoint>(true);
  // Both limits start at 0, so a new friction joint does nothing until a script raises at least
  // one: the force slows sliding, the torque turning.
  JointSetting<FrictionJoint>("MaxForce", &FrictionJoint::maxForce, joint_checks::NotNegative)
      .Describe("The most force against sliding; 0 by default, which holds nothing.");
  JointSetting<FrictionJoint>("MaxTorque", &FrictionJoint::maxTorque, joint_checks::NotNegative)
      .Describe("The most torque against turning; 0 by default, which holds nothing.");

  DeclareJoint<MotorJoint>("FrameSync.TSMotorJoint2D")
      .DescribeType("Steers B to a pose in A's frame, with bounded force and torque.");
  JointSetting<MotorJoint>("CorrectionFactor", &MotorJoint::correctionFactor)
      .Describe("The share of the error in pose taken away in one step; 0.3 by default.");
  // Position and angle have separate marks, `Target` and `ReferenceAngle`, so a script can give
  // one offset and leave the other as it is when the joint is made.
  GuessedSetting<MotorJoint>("_linearOffset", &MotorJoint::linearOffset, Target)
      .Describe(
          "Where B's origin is steered to, in A's frame. Nil: where it is when the joint is made.");
  GuessedSetting<MotorJoint>("_angularOffset", &MotorJoint::angularOffset, ReferenceAngle)
      .Describe(
          "B's angle less A's that it is steered to, in radians. Nil: as it is when the joint is "
          "made.");
  // As with the friction joint, force and torque both start at 0: offsets alone steer nothing
  // until these are raised.
  JointSetting<MotorJoint>("_maxForce", &MotorJoint::maxForce, joint_checks::NotNegative)
      .Describe("The most force it steers with; 0 by default, which moves nothing.");
  JointSetting<MotorJoint>("_maxTorque", &MotorJoint::maxTorque, joint_checks::NotNegative)
      .Describe("The most torque it turns with; 0 by default, which turns nothing.");

  // A gear ties joints and not anchors, so it is no `SyncedJoint2D` kind and binds its own getters
  // and setters. With a `_ratio` of 2, joint A turning by 1 makes joint B turn by -0.5, since 1 +
  // 2 x -0.5 = 0 leaves the sum as it was.
  Declare<TSGearJoint2D, TSJoint2D>("FrameSync.TSGearJoint2D")
      .DescribeType("Couples two revolute or prismatic joints, and waits until both are made.")
      .StoredProperty("JointA", &TSGearJoint2D::JointA, &TSGearJoint2D::SetJointA)
      .Describe(
          "A revolute or prismatic joint; its body B is the gear's body A. Fixed once the gear is "
          "made.")
      .StoredProperty("JointB", &TSGearJoint2D::JointB, &TSGearJoint2D::SetJointB)
      .Describe(
          "A revolute or prismatic joint; its body B is the gear's body B. Fixed once the gear is "
          "made.")
      .StoredProperty("_ratio", &TSGearJoint2D::Ratio, &TSGearJoint2D::SetRatio)
      .Describe(
          "Joint A's angle or translation + `_ratio` x joint B's stays as it was; 1 by default.");
}

void DeclareJoints2D() {
  // The base of all the 2D joints, declared before them because they name it as theirs. What is
  // bound here, such as `Breakpoint` and `Connect`, is therefore not repeated for the kinds.
  Declare<TSJoint2D, Component>("FrameSync.TSJoint2D")
      .DescribeType(
          "Ties the body of its object's first 2D collider (B) to the body of another collider "
          "(A), or to the world. Made when both bodies are in the world; destroying the component, "
          "or removing either body, removes it.")
      .StoredProperty("BodyA", &TSJoint2D::GetBodyA, &TSJoint2D::SetBodyA)
      .Describe(
          "The collider whose body is A, or nil to tie B to the world. Fixed once the joint is "
          "made.")
      .Property("BodyB", &TSJoint2D::GetBodyB)
      .Describe("The first 2D collider of this component's object; for a gear, body B of `JointB`.")
      .StoredProperty("Breakpoint", &TSJoint2D::Breakpoint, &TSJoint2D::SetBreakpoint)
      .Describe(
          "The force beyond which the joint breaks and is no longer `Enabled`; unbreakable by "
          "default.")
      .StoredProperty("CollideConnected", &TSJoint2D::CollideConnected,
                      &TSJoint2D::SetCollideConnected)
      .Describe("Whether the two bodies still collide with each other; false by default.")
      .StoredProperty("Enabled", &TSJoint2D::Enabled, &TSJoint2D::SetEnabled)
      .Describe(
          "False once it has broken, and while switched off; setting it true again makes it hold "
          "once more.")
      .Property("hasJoint", &TSJoint2D::HasJoint)
      .Describe(
          "Whether the joint is in the world now; until then the settings are the component's own.")
      .Method("Connect()", &TSJoint2D::Connect)
      .Describe(
          "Makes the joint now, which a launcher does by itself when both bodies are in the world. "
          "Fails, naming the setting, unless they are in one world; nothing happens if it is "
          "made.");
  DeclareLengthJoints();
  DeclareGuideJoints();
  DeclareDriveJoints();
}

template <auto member>
lua::Declaration<TSConstraint> DeclareConstraintSetting(const char* name) {
  using T = TSConstraint;
  // These settings pass through `SetSettings`, so the component takes part in each change. The
  // plain fields of `TSConstraint`, such as `kind` and the anchors, are written without its
  // knowledge and count only when the constraint is made.
  return DeclareSetting<T, &T::Settings, &T::SetSettings, member>(name);
}

void DeclareConstraint() {
  using T = TSConstraint;
  using enum TSConstraintKind;
  // Declared ahead of the component, whose `kind` field is of this type. The help text below takes
  // the kinds in the order of this list.
  lua::DeclareEnum<TSConstraintKind>("FrameSync.TSConstraintKind",
                                     {{"PointOnPoint", PointOnPoint},
                                      {"PointOnLine", PointOnLine},
                                      {"PointPointDistance", PointPointDistance},
                                      {"FixedAngle", FixedAngle},
                                      {"Spring", Spring}});
  lua::Extend<TSConstraintKind>().DescribeType(
      "A ball joint at `localAnchor1`; a point of `body2` kept on a line through it; the anchors "
      "kept at a `distance`; the two kept at the angle they had; a soft link between the centres.");
  Declare<T, Component>("FrameSync.TSConstraint")
      .DescribeType(
          "Ties the body of its object's first 3D collider to that of `body2`'s, as the two stand "
          "when it is made. A launcher makes it when it adds the object's bodies, if `body2` has "
          "its body by then; from then on the world carries it through steps, rollbacks and "
          "snapshots.")
      .Field("kind", &T::kind)
      .Describe("Read when the constraint is made: `PointOnPoint` by default.")
      .Field("body2", &T::body2)
      .Describe(
          "The object whose first 3D collider's body is the other end; this object itself is not "
          "taken.")
      .Field("localAnchor1", &T::localAnchor1)
      .Describe(
          "A point of this object in its own space, read when the constraint is made: the ball of "
          "`PointOnPoint`, the point that the line runs through, or the first end of "
          "`PointPointDistance`.")
      .Field("localAnchor2", &T::localAnchor2)
      .Describe(
          "A point of `body2` in its own space, read when the constraint is made: the second end "
          "of `PointPointDistance`.")
      .Field("lineNormal", &T::lineNormal)
      .Describe(
          "The direction of a `PointOnLine` constraint's line, in this object's space; (0, 1, 0) "
          "by default, and not zero.")
      .Method("Connect()", &T::Connect)
      .Describe(
          "Makes the constraint now, unless it is in a world already. Fails, making nothing, "
          "unless both objects have bodies in the same world.")
      .Property("isConnected", &T::IsConnected)
      .Describe("Whether its constraint is in a world now.")
      .Property("Constraint", &T::Constraint)
      .Describe(
          "The last constraint made, in a world or not, to read as a `Physics3D.Constraint`; nil "
          "before the first.");
  // With a factor of 0.25, an error of 8 cm is to shrink by 2 cm in one step; the default of 1
  // sets out to undo all of it at once.
  DeclareConstraintSetting<&TSConstraintSettings::biasFactor>("biasFactor")
      .Describe(
          "The share of its error that it sets out to undo in one step; 1 by default, not "
          "negative.");
  // A softness of 0.01 under a force of 50 newtons gives way at 0.5 metres a second.
  DeclareConstraintSetting<&TSConstraintSettings::softness>("softness")
      .Describe(
          "How fast it gives way to a force, in metres or radians a second per newton; 0, the "
          "default, is stiff.");
  // As 0 stands for the distance at the time of making, it can't be used to pull two points
  // together; `PointOnPoint` is the kind that does so.
  DeclareConstraintSetting<&TSConstraintSettings::distance>("distance")
      .Describe(
          "Of `PointPointDistance` and `Spring`, in metres; 0, the default, keeps the distance "
          "they had when made.");
  DeclareConstraintSetting<&TSConstraintSettings::behavior>("behavior")
      .Describe(
          "Of `PointPointDistance` and `Spring`: whether `distance` is exact, a maximum or a "
          "minimum.");
  DeclareConstraintSetting<&TSConstraintSettings::SpringType>("SpringType")
      .Describe(
          "The game's own label for a `Spring`, to tell the springs of a net or a cloth apart; the "
          "physics ignores it.");
}

}  // namespace

void DeclareSyncedComponents() {
  // Comes first, since the rigid bodies declared further down take a `ForceMode` and have one as a
  // default argument.
  lua::DeclareEnum<ForceMode>("FrameSync.ForceMode",
                              {{"Force", ForceMode::Force}, {"Impulse", ForceMode::Impulse}});

  // The base of the colliders of both spaces, so it has to be declared before `DeclareTwins` names
  // it as theirs.
  Declare<SyncedCollider, Component>("FrameSync.SyncedCollider")
      .Property("hasBody", &SyncedCollider::HasBody)
      .Describe(
          "True from the moment a launcher adds its body until one removes it or the collider is "
          "destroyed.")
      .Property("bodyId", &SyncedCollider::BodyId)
      .Describe(
          "The body's id, as snapshots and `GetSceneObjectByBodyId` name it; -1 without one.");
  // The surface settings belong to the common base, so 2D and 3D colliders get them from here and
  // `DeclareTwins` does not repeat them.
  DeclareSurface<&BodySurface::isTrigger>("isTrigger")
      .Describe(
          "A trigger reports overlaps as `OnSyncedTriggerEnter` and the rest, and stops nothing.");
  DeclareSurface<&BodySurface::friction>("friction").Describe("0.6 by default.");
  DeclareSurface<&BodySurface::restitution>("restitution")
      .Describe("Bounciness, from 0 (none, the default) to 1.");

  // The order from here on matters: the shapes name `TSCollider` and `TSCollider2D` as their
  // bases, and both are declared by these two calls.
  DeclareTwins<TSCollider, TSCollision>("", "constraints");
  DeclareTwins<TSCollider2D, TSCollision2D>("2D", "freezeRotation");
  DeclareShapes();
  DeclareJoints2D();
  DeclareConstraint();
}

}  // namespace tamrik
