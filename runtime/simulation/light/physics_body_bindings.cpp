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
  return lua::Extend<Owner>().Property(
      name, [field](Owner& owner) { return owner.State().*field; },
      [field](Owner& owner, F value) { owner.Edit().*field = value; });
}

void DeclareBodyRecords() {
  DeclareEnum<ShapeKind>(
      "Physics3D.ShapeKind",
      {{"Box", ShapeKind::Box}, {"Sphere", ShapeKind::Sphere}, {"Capsule", ShapeKind::Capsule}});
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

  DeclareValue<Material>("Physics3D.Material")
      .DescribeType("The surface of a body or, blended from two, the properties of a contact.")
      .Constructor<Fixed, Fixed, Fixed>("(staticFriction, kineticFriction, bounciness)")
      .Defaults(0.6, 0.6, 0)
      .Field("StaticFriction", &Material::staticFriction)
      .Field("KineticFriction", &Material::kineticFriction)
      .Field("Bounciness", &Material::bounciness)
      .Describe("The share of an impact's speed that comes back, from 0 to 1.");

  DeclareValue<MotionState>("Physics3D.MotionState")
      .DescribeType("A body's pose and velocities together.")
      .Constructor<>()
      .Field("Position", &MotionState::position)
      .Field("Orientation", &MotionState::orientation)
      .Field("LinearVelocity", &MotionState::linearVelocity)
      .Field("AngularVelocity", &MotionState::angularVelocity)
      .Describe("Radians a second.");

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
}

void DeclareBody() {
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
      .Property("Mass", &Body::Mass, &Body::SetMass)
      .Property("Position", &Body::Position, &Body::SetPosition)
      .Property("Orientation", &Body::Orientation, &Body::SetOrientation)
      .Property("MotionState", &Body::Motion, &Body::SetMotion)
      .Property("LinearMomentum", &Body::LinearMomentum)
      .Describe("Mass times velocity.")
      .Property("AngularMomentum", &Body::AngularMomentum)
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
  StateField<Body>("LinearVelocity", &BodyState::linearVelocity).Describe("Units a second.");
  StateField<Body>("AngularVelocity", &BodyState::angularVelocity)
      .Describe("Radians a second, about each world axis.");
  StateField<Body>("Material", &BodyState::material);
  StateField<Body>("LinearDrag", &BodyState::linearDrag);
  StateField<Body>("AngularDrag", &BodyState::angularDrag);
  StateField<Body>("AffectedByGravity", &BodyState::affectedByGravity);
  StateField<Body>("IsStatic", &BodyState::isStatic)
      .Describe("Never moves; others meet it as ground.");
  StateField<Body>("IsKinematic", &BodyState::isKinematic)
      .Describe("Moves by its velocity alone: forces and contacts do not move it.");
  StateField<Body>("IsTrigger", &BodyState::isTrigger)
      .Describe("Reports contacts and stops nothing.");
  StateField<Body>("Disabled", &BodyState::disabled)
      .Describe("Stays in the world, but the solver does not move it.");
}

template <class Kind, class... Placement>
void DeclareConstraint(const char* name, std::string_view parameterNames) {
  using T = ConstraintOf<Kind>;
  Declare<T, Constraint>(name).template Constructor<Required<Body>, Required<Body>, Placement...>(
      parameterNames);
  if constexpr (std::derived_from<Kind, Link>) {
    StateField<T>("BiasFactor", &Kind::biasFactor);
    StateField<T>("Softness", &Kind::softness);
  }
  if constexpr (requires { &Kind::distance; }) {
    StateField<T>("Distance", &Kind::distance);
    StateField<T>("Behavior", &Kind::behavior);
  }
}

void DeclareConstraints() {
  using enum DistanceBehavior;
  DeclareEnum<DistanceBehavior>("Physics3D.DistanceBehavior",
                                {{"LimitDistance", LimitDistance},
                                 {"LimitMaximumDistance", LimitMaximumDistance},
                                 {"LimitMinimumDistance", LimitMinimumDistance}});
  Declare<Constraint, WorldObject>("Physics3D.Constraint")
      .Property("Body1", &Constraint::Body1)
      .Property("Body2", &Constraint::Body2);

  DeclareConstraint<Hierarchy>("Physics3D.Hierarchy", "(parent, child)");
  DeclareConstraint<FixedAngle>("Physics3D.FixedAngle", "(body1, body2)");
  DeclareConstraint<PointOnLine, Vector3, Vector3>("Physics3D.PointOnLine",
                                                   "(body1, body2, point, direction)");
  DeclareConstraint<PointOnPoint, Vector3>("Physics3D.PointOnPoint", "(body1, body2, anchor)");
  DeclareConstraint<PointPointDistance, Vector3, Vector3>("Physics3D.PointPointDistance",
                                                          "(body1, body2, anchor1, anchor2)");
  DeclareConstraint<Spring>("Physics3D.Spring", "(body1, body2)");
  StateField<ConstraintOf<Hierarchy>>("ChildOffset", &Hierarchy::childOffset);
  StateField<ConstraintOf<Spring>>("SpringType", &Spring::springType);
}

void DeclareMotors() {
  DeclareEnum<MotorMode>("Physics3D.MotorMode", {{"VelocityMotor", MotorMode::VelocityMotor},
                                                 {"Servomechanism", MotorMode::Servomechanism}});
  Declare<Motor, WorldObject>("Physics3D.Motor")
      .Transient("Entity", &Motor::entity)
      .Transient("IsActive", &Motor::isActive)
      .Transient("Mode", &Motor::mode)
      .Transient("MaximumForce", &Motor::maximumForce)
      .Transient("GoalVelocity", &Motor::goalVelocity)
      .Transient("Softness", &Motor::softness)
      .Transient("Stiffness", &Motor::stiffness)
      .Transient("Damping", &Motor::damping);
  Declare<LinearMotor, Motor>("Physics3D.LinearMotor")
      .Constructor<>()
      .Transient("LocalPoint", &LinearMotor::localPoint)
      .Transient("Goal", &LinearMotor::goal);
  Declare<AngularMotor, Motor>("Physics3D.AngularMotor")
      .Constructor<>()
      .Transient("Goal", &AngularMotor::goal);
}

}  // namespace

void DeclareBodies() {
  DeclareBodyRecords();
  DeclareBody();
  DeclareConstraints();
  DeclareMotors();
}

}  // namespace tamrik::physics3d
