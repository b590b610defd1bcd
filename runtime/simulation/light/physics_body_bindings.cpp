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
void StateField(std::string_view name, F State::*field) {
  lua::Extend<Owner>().Property(
      name, [field](Owner& owner) { return owner.State().*field; },
      [field](Owner& owner, F value) { owner.Edit().*field = value; });
}

void DeclareBodyRecords() {
  DeclareEnum<ShapeKind>(
      "Physics3D.ShapeKind",
      {{"Box", ShapeKind::Box}, {"Sphere", ShapeKind::Sphere}, {"Capsule", ShapeKind::Capsule}});
  DeclareValue<Shape>("Physics3D.Shape")
      .Static("Box(size)", &Shape::Box)
      .Static("Sphere(radius)", &Shape::Sphere)
      .Static("Capsule(radius, length)", &Shape::Capsule)
      .Property("Kind", &Shape::Kind)
      .Property("Size", &Shape::size)
      .Property("Radius", &Shape::radius)
      .Property("Length", &Shape::length);

  DeclareValue<Material>("Physics3D.Material")
      .Constructor<Fixed, Fixed, Fixed>("(staticFriction, kineticFriction, bounciness)")
      .Defaults(0.6, 0.6, 0)
      .Field("StaticFriction", &Material::staticFriction)
      .Field("KineticFriction", &Material::kineticFriction)
      .Field("Bounciness", &Material::bounciness);

  DeclareValue<MotionState>("Physics3D.MotionState")
      .Constructor<>()
      .Field("Position", &MotionState::position)
      .Field("Orientation", &MotionState::orientation)
      .Field("LinearVelocity", &MotionState::linearVelocity)
      .Field("AngularVelocity", &MotionState::angularVelocity);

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
      .Constructor<const Shape&, Fixed>("(shape, mass)")
      .Defaults(1)
      .Property("InstanceId", &Body::InstanceId)
      .Property("Shape", &Body::GetShape, &Body::SetShape)
      .Property("Mass", &Body::Mass, &Body::SetMass)
      .Property("Position", &Body::Position, &Body::SetPosition)
      .Property("Orientation", &Body::Orientation, &Body::SetOrientation)
      .Property("MotionState", &Body::Motion, &Body::SetMotion)
      .Property("LinearMomentum", &Body::LinearMomentum)
      .Property("AngularMomentum", &Body::AngularMomentum)
      .Property("Layer", &Body::Layer, &Body::SetLayer)
      .Property(
          "Freeze", [](Body& body) { return Freeze(body.State().freeze); },
          [](Body& body, Freeze axes) { body.Edit().freeze = axes; })
      .Property("IsActive", [](Body& body) { return body.State().isActive; })
      .Method("Wake()", [](Body& body) { body.Edit(); })
      .Method("AddForce(force)", &Body::AddForce)
      .Method("AddForce(force, point)", &Body::AddForceAt)
      .Method("AddTorque(torque)", &Body::AddTorque)
      .Method("ApplyImpulse(impulse)", &Body::ApplyImpulse)
      .Method("ApplyImpulse(impulse, point)", &Body::ApplyImpulseAt)
      .Method("ApplyAngularImpulse(impulse)", &Body::ApplyAngularImpulse);
  StateField<Body>("LinearVelocity", &BodyState::linearVelocity);
  StateField<Body>("AngularVelocity", &BodyState::angularVelocity);
  StateField<Body>("Material", &BodyState::material);
  StateField<Body>("LinearDrag", &BodyState::linearDrag);
  StateField<Body>("AngularDrag", &BodyState::angularDrag);
  StateField<Body>("AffectedByGravity", &BodyState::affectedByGravity);
  StateField<Body>("IsStatic", &BodyState::isStatic);
  StateField<Body>("IsKinematic", &BodyState::isKinematic);
  StateField<Body>("IsTrigger", &BodyState::isTrigger);
  StateField<Body>("Disabled", &BodyState::disabled);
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
