/*
 * Declares to Lua the bodies of a physics world and the records, constraints and motors that go
 * with them. `DeclareBodies` runs four parts, and within them a type is declared before it is
 * extended or named as a base; `WorldObject`, on which they build, comes from `DeclareTypes`. What
 * a body or constraint keeps in its state goes mostly through `StateField`, which reads from
 * `State` and writes through `Edit`. Motors stand outside that scheme, and their members are bound
 * directly.
 */
#include "runtime/simulation/light/physics_body_bindings.h"

#include "platform/lua/declare.h"
#include "platform/physics3d/world.h"

namespace tamrik::physics3d {
namespace {

using lua::Declare;
using lua::DeclareEnum;
using lua::DeclareValue;
using lua::Required;

/// A field of the state of a body or a constraint. Writing it wakes what it concerns.
template <class Owner, class State, class F>
lua::Declaration<Owner> StateField(std::string_view name, F State::*field) {
  // Reading goes through `State` because `Edit` wakes the owner: a script that merely looked at a
  // velocity would otherwise keep its body from sleeping. `State` the parameter is deduced from
  // the member pointer, so a field inherited from a base of the owner's state works as well.
  return lua::Extend<Owner>().Property(
      name, [field](Owner& owner) { return owner.State().*field; },
      [field](Owner& owner, F value) { owner.Edit().*field = value; });
}

// Holds the value types that the properties of `Body` take and return, and is therefore run before
// `DeclareBody`.
void DeclareBodyRecords() {
  DeclareEnum<ShapeKind>(
      "Physics3D.ShapeKind",
      {{"Box", ShapeKind::Box}, {"Sphere", ShapeKind::Sphere}, {"Capsule", ShapeKind::Capsule}});
  // No constructor is declared, so scripts make shapes through the three factories. A capsule's
  // `length` leaves out its caps: with a radius of 0.5 and a length of 1 it stands 2 units high.
  DeclareValue<Shape>("Physics3D.Shape")
      .DescribeType(
          "A box, a sphere or a capsule, centred on its body; spheres and capsules are round: all "
          "that lies within `Radius` of a stretch of the y axis.")
      .Static("Box(size)", &Shape::Box)
      .Describe("A box of these whole edges; a shape without volume is an error.")
      .Static("Sphere(radius)", &Shape::Sphere)
      .Static("Capsule(radius, length)", &Shape::Capsule)
      .Describe("Upright along y; `length` is between the centres of its two caps.")
      .Property("Kind", &Shape::Kind)
      .Property("Size", &Shape::size)
      .Describe("Of a box: its edges; zero for a round shape.")
      .Property("Radius", &Shape::radius)
      .Describe("Zero for a box.")
      .Property("Length", &Shape::length)
      .Describe("Of a capsule: between the centres of its two caps.");

  // All three parameters have defaults, so `Material()` is a surface that does not bounce. With a
  // bounciness of 0.5, an impact at 4 units a second comes back at 2.
  DeclareValue<Material>("Physics3D.Material")
      .DescribeType("The surface of a body or, blended from two, the properties of a contact.")
      .Constructor<Fixed, Fixed, Fixed>("(staticFriction, kineticFriction, bounciness)")
      .Defaults(0.6, 0.6, 0)
      .Field("StaticFriction", &Material::staticFriction)
      .Describe("The friction coefficient that holds a resting contact; 0.6 by default.")
      .Field("KineticFriction", &Material::kineticFriction)
      .Describe("The friction coefficient of a sliding contact; 0.6 by default.")
      .Field("Bounciness", &Material::bounciness)
      .Describe("The share of an impact's speed that comes back, from 0 to 1.");

  DeclareValue<MotionState>("Physics3D.MotionState")
      .DescribeType("A body's pose and velocities together.")
      .Constructor<>()
      .Field("Position", &MotionState::position)
      .Field("Orientation", &MotionState::orientation)
      .Field("LinearVelocity", &MotionState::linearVelocity)
      .Describe("Units a second.")
      .Field("AngularVelocity", &MotionState::angularVelocity)
      .Describe("Radians a second.");

  // Declared as flags and not as an enum, because the values are meant to be combined: `PositionX
  // | PositionZ` leaves a body free to turn and to move up and down, but not sideways.
  lua::DeclareFlags<Freeze>("Physics3D.Freeze", {{"None", FreezeNone},
                                                 {"PositionX", FreezePositionX},
                                                 {"PositionY", FreezePositionY},
                                                 {"PositionZ", FreezePositionZ},
                                                 {"RotationX", FreezeRotationX},
                                                 {"RotationY", FreezeRotationY},
                                                 {"RotationZ", FreezeRotationZ},
                                                 {"Position", FreezePosition},
                                                 {"Rotation", FreezeRotation},
                                                 {"All", FreezeAll}});
  lua::Extend<Freeze>().DescribeType(
      "The world axes along which (`Position…`) and about which (`Rotation…`) a body cannot move; "
      "`|` combines them.");
}

// Properties that take more than a write to the state use the setters of `Body`: a new shape, for
// instance, changes the inertia too. The momenta have getters only, so a script changes them
// through impulses or the velocities. `Freeze` has lambdas of its own because its getter converts
// the stored value to the flags type, and `Wake` calls `Edit` for its side effect alone.
void DeclareBody() {
  // `AddForce` and `ApplyImpulse` are each declared twice under one name, and the arguments choose
  // between the centre and a given point. On a mass of 2, a force of 120 adds 1 unit a second over
  // a step of 1/60 second; an impulse of 2 adds the same at once.
  Declare<Body, WorldObject>("Physics3D.Body")
      .DescribeType(
          "A rigid body of a fixed-point world. Every change wakes it, and with it whatever rests "
          "on it.")
      .Constructor<const Shape&, Fixed>("(shape, mass)")
      .Defaults(1)
      .Describe(
          "`mass` in kilograms, 1 by default; a mass of 0 acts as a kinematic body, a negative one "
          "is an error.")
      .Property("InstanceId", &Body::InstanceId)
      .Describe("Unique within the process, whichever world the body is in.")
      .Property("Shape", &Body::GetShape, &Body::SetShape)
      .Describe(
          "Setting it keeps the mass and works the inertia out anew; a shape without volume is an "
          "error.")
      .Property("Mass", &Body::Mass, &Body::SetMass)
      .Describe("In kilograms; 0 makes it kinematic, and a negative mass is an error.")
      .Property("Position", &Body::Position, &Body::SetPosition)
      .Describe("Of its centre, which is its shape's, in the world.")
      .Property("Orientation", &Body::Orientation, &Body::SetOrientation)
      .Property("MotionState", &Body::Motion, &Body::SetMotion)
      .Describe("Pose and velocities at once; setting it sets all four.")
      .Property("LinearMomentum", &Body::LinearMomentum)
      .Describe("Mass times velocity.")
      .Property("AngularMomentum", &Body::AngularMomentum)
      .Describe("About its centre, along the world's axes.")
      .Property("Layer", &Body::Layer, &Body::SetLayer)
      .Describe(
          "0 to 31: its row in the world's layer matrix (`World:IgnoreLayers`). A setting that "
          "clones leave alone.")
      .Property(
          "Freeze", [](Body& body) { return Freeze(body.State().freeze); },
          [](Body& body, Freeze axes) { body.Edit().freeze = axes; })
      .Describe("`Freeze` flags of the world axes along and about which it cannot move.")
      .Property("IsActive", [](Body& body) { return body.State().isActive; })
      .Describe(
          "Awake. A static or kinematic body is so only while it moves or has just been changed.")
      .Method("Wake()", [](Body& body) { body.Edit(); })
      .Describe("Wakes it, and whatever rests on it.")
      .Method("AddForce(force)", &Body::AddForce)
      .Describe("Acts throughout the next step, at the centre.")
      .Method("AddForce(force, point)", &Body::AddForceAt)
      .Describe("At a point in world space, so that it turns the body too.")
      .Method("AddTorque(torque)", &Body::AddTorque)
      .Describe("Acts throughout the next step.")
      .Method("ApplyImpulse(impulse)", &Body::ApplyImpulse)
      .Describe("Changes the momentum at once.")
      .Method("ApplyImpulse(impulse, point)", &Body::ApplyImpulseAt)
      .Describe("At a point in world space.")
      .Method("ApplyAngularImpulse(impulse)", &Body::ApplyAngularImpulse)
      .Describe("Changes the spin at once.");
  // From here on the fields are added to the `Body` declared above. Writing one velocity leaves
  // the pose and the other velocity alone, while `MotionState` replaces them all.
  StateField<Body>("LinearVelocity", &BodyState::linearVelocity).Describe("Units a second.");
  // The direction of the vector is the axis and its length the speed: (0, 6.28, 0) is about one
  // turn a second around the world's y axis.
  StateField<Body>("AngularVelocity", &BodyState::angularVelocity)
      .Describe("Radians a second, about each world axis.");
  StateField<Body>("Material", &BodyState::material)
      .Describe(
          "Its surface, blended with the other body's into each contact's by the world's "
          "`MaterialMode`.");
  // With a drag of 3, a body moving at 8 units a second is down to about 2 after one second.
  StateField<Body>("LinearDrag", &BodyState::linearDrag)
      .Describe(
          "How fast its velocity dies away by itself: each second it keeps 1 / (1 + drag) of it, "
          "more or less; 0 by default.");
  StateField<Body>("AngularDrag", &BodyState::angularDrag)
      .Describe("The same for its spin; 0 by default.");
  StateField<Body>("AffectedByGravity", &BodyState::affectedByGravity)
      .Describe("True by default; false lets it float while the world's gravity pulls the rest.");
  StateField<Body>("IsStatic", &BodyState::isStatic)
      .Describe("Never moves; others meet it as ground.");
  // A kinematic body with a velocity of 2 goes on at 2 whatever it meets. A mass of 0 has this
  // effect without the flag.
  StateField<Body>("IsKinematic", &BodyState::isKinematic)
      .Describe("Moves by its velocity alone: forces and contacts do not move it.");
  // An event's `IsTrigger` is true if this is set on either of its two bodies.
  StateField<Body>("IsTrigger", &BodyState::isTrigger)
      .Describe("Reports contacts and stops nothing.");
  StateField<Body>("Disabled", &BodyState::disabled)
      .Describe("Stays in the world, but the solver does not move it.");
}

// Declares the constraint type for one kind and adds the fields which that kind has. `Placement`
// lists the constructor's parameters after the two bodies and must agree with `parameterNames`:
// one `Vector3` goes with "(body1, body2, anchor)". The fields are found at compile time, so a new
// kind needs no change here unless it brings fields of its own.
template <class Kind, class... Placement>
lua::Declaration<ConstraintOf<Kind>> DeclareConstraint(const char* name,
                                                       std::string_view parameterNames) {
  using T = ConstraintOf<Kind>;
  // The type depends on a template parameter, so the word `template` is needed; without it the `<`
  // after `Constructor` would be read as a comparison.
  Declare<T, Constraint>(name).template Constructor<Required<Body>, Required<Body>, Placement...>(
      parameterNames);
  // For a kind that is not a `Link` this branch is not instantiated, so such a kind need not have
  // these fields.
  if constexpr (std::derived_from<Kind, Link>) {
    // At 0.5, an error of 0.2 metres is to shrink by 0.1 in a step, and the next step works on
    // what is left.
    StateField<T>("BiasFactor", &Kind::biasFactor)
        .Describe("The share of its error that it sets out to undo in one step; 1 by default.");
    // A softness of 0.001 under a force of 100 newtons gives way at 0.1 metres a second.
    StateField<T>("Softness", &Kind::softness)
        .Describe(
            "How fast it gives way to a force, in metres or radians a second per newton; 0, the "
            "default, is stiff. With any softness it is a damped spring.");
  }
  // Asks whether the kind has a `distance` and not which kind it is. One that has it must have a
  // `behavior` too, or this does not compile.
  if constexpr (requires { &Kind::distance; }) {
    StateField<T>("Distance", &Kind::distance)
        .Describe("In metres; the distance at which it was made, until set.");
    // With a `Distance` of 3, `LimitMaximumDistance` leaves anchors 2 metres apart alone and acts
    // once they are beyond 3; `LimitMinimumDistance` does the reverse.
    StateField<T>("Behavior", &Kind::behavior)
        .Describe("Whether `Distance` is exact, a maximum (a rope) or a minimum (a strut).");
  }
  // Returns a handle on the type, so that the caller can chain its description.
  return lua::Extend<T>();
}

void DeclareConstraints() {
  using enum DistanceBehavior;
  DeclareEnum<DistanceBehavior>("Physics3D.DistanceBehavior",
                                {{"LimitDistance", LimitDistance},
                                 {"LimitMaximumDistance", LimitMaximumDistance},
                                 {"LimitMinimumDistance", LimitMinimumDistance}});
  // The common base comes first, as `DeclareConstraint` names it for each kind. It has no
  // constructor, so scripts can make only the kinds. The bodies have getters alone: to tie another
  // pair, a script makes a new constraint.
  Declare<Constraint, WorldObject>("Physics3D.Constraint")
      .DescribeType(
          "Ties two bodies together, as they stand when it is made; to tie one to the world, make "
          "the other static. It can join a world once both bodies have, and leaves when either "
          "does.")
      .Property("Body1", &Constraint::Body1)
      .Property("Body2", &Constraint::Body2);

  DeclareConstraint<Hierarchy>("Physics3D.Hierarchy", "(parent, child)")
      .DescribeType(
          "The parent carries the child at its present offset and feels nothing of it; the two do "
          "not collide.");
  DeclareConstraint<FixedAngle>("Physics3D.FixedAngle", "(body1, body2)")
      .DescribeType("Keeps the orientation of the bodies to each other as it is when made.");
  // With `point` (0, 1, 0) and `direction` (1, 0, 0), that point of body2 may slide along x but
  // stays at y = 1 and z = 0 for as long as body1 is still.
  DeclareConstraint<PointOnLine, Vector3, Vector3>("Physics3D.PointOnLine",
                                                   "(body1, body2, point, direction)")
      .DescribeType(
          "Keeps the point of body2 that is at `point` on the line through it along `direction`, "
          "which moves with body1. Both are in the world; a zero direction is an error.");
  DeclareConstraint<PointOnPoint, Vector3>("Physics3D.PointOnPoint", "(body1, body2, anchor)")
      .DescribeType("A ball joint at `anchor`, a point of the world where the two stay joined.");
  DeclareConstraint<PointPointDistance, Vector3, Vector3>("Physics3D.PointPointDistance",
                                                          "(body1, body2, anchor1, anchor2)")
      .DescribeType(
          "A rod, a rope or a strut between `anchor1` on body1 and `anchor2` on body2, points of "
          "the world, at the distance they have when made.");
  DeclareConstraint<Spring>("Physics3D.Spring", "(body1, body2)")
      .DescribeType(
          "A soft link between the centres of the bodies, at the distance they have when made.");
  // `ChildOffset` and `SpringType` each belong to a single kind, so they are added here and not in
  // `DeclareConstraint`. Writing `ChildOffset` changes the place at which the parent carries the
  // child.
  StateField<ConstraintOf<Hierarchy>>("ChildOffset", &Hierarchy::childOffset)
      .Describe("Where the child is, in the parent's frame.");
  StateField<ConstraintOf<Spring>>("SpringType", &Spring::springType)
      .Describe(
          "The game's own label, for telling the springs of a net or a cloth apart; the physics "
          "ignores it.");
}

// Motors are not saved in clones, so after a `Restore` a motor still has the goal and the switch
// that it had just before. A game that rewinds has to set them again itself.
void DeclareMotors() {
  DeclareEnum<MotorMode>("Physics3D.MotorMode", {{"VelocityMotor", MotorMode::VelocityMotor},
                                                 {"Servomechanism", MotorMode::Servomechanism}});
  // `Motor` has no constructor; scripts make one of the two types below. With the default softness
  // of 0.0001, a velocity motor that needs 1000 newtons falls 0.1 short of its goal. The servo's
  // defaults do not scale with mass: they equal what `MotorizedGrabSpring` sets for a body of 10
  // kilograms, 60000 and 9000 for each.
  Declare<Motor, WorldObject>("Physics3D.Motor")
      .DescribeType(
          "Drives one body toward a velocity or, as a servo, toward a goal, and keeps it awake "
          "meanwhile. It carries nothing from step to step, and clones leave it alone.")
      .Transient("Entity", &Motor::entity)
      .Describe(
          "The body it drives; it acts only on a dynamic body of its own world, and nil drives "
          "nothing.")
      .Transient("IsActive", &Motor::isActive)
      .Describe("True by default; it acts only while true.")
      .Transient("Mode", &Motor::mode)
      .Describe(
          "`VelocityMotor`, the default, drives toward `GoalVelocity`; `Servomechanism` toward "
          "`Goal`, on a spring.")
      .Transient("MaximumForce", &Motor::maximumForce)
      .Describe("In newtons, or newton metres for an angular motor; unbounded by default.")
      .Transient("GoalVelocity", &Motor::goalVelocity)
      .Describe(
          "Of the velocity motor: units a second for a linear motor, radians a second about each "
          "world axis for an angular one.")
      .Transient("Softness", &Motor::softness)
      .Describe(
          "Of the velocity motor: by how much it falls short of the goal for each newton; 0.0001 "
          "by default.")
      .Transient("Stiffness", &Motor::stiffness)
      .Describe("Of the servo's spring; 600000 by default.")
      .Transient("Damping", &Motor::damping)
      .Describe("Of the servo's spring; 90000 by default.");
  // The two points are in different frames. To hold a body by a world point, subtract its position
  // and turn the result by the inverse of its orientation to get `LocalPoint`, as
  // `MotorizedGrabSpring::Setup` does; `Goal` takes the world point as it is.
  Declare<LinearMotor, Motor>("Physics3D.LinearMotor")
      .Constructor<>()
      .Transient("LocalPoint", &LinearMotor::localPoint)
      .Describe("The point of the body that it moves, in the body's own frame.")
      .Transient("Goal", &LinearMotor::goal)
      .Describe("Where the servo takes that point, in the world.");
  // `Goal` is declared on each motor and not on the base, because here it is an orientation and
  // there a point.
  Declare<AngularMotor, Motor>("Physics3D.AngularMotor")
      .Constructor<>()
      .Transient("Goal", &AngularMotor::goal)
      .Describe("The orientation in the world that the servo turns the body to.");
}

}  // namespace

// `DeclareTypes` calls this after it has declared `WorldObject`, which `Body`, `Constraint` and
// `Motor` name as their base.
void DeclareBodies() {
  DeclareBodyRecords();
  DeclareBody();
  DeclareConstraints();
  DeclareMotors();
}

}  // namespace tamrik::physics3d
