#include "runtime/simulation/light/physics_bindings.h"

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

/// A setting of a world. Writing it wakes every body.
template <class F>
void WorldSetting(std::string_view name, F WorldSettings::*field) {
  lua::Extend<World>().Property(
      name, [field](World& world) { return world.settings.*field; },
      [field](World& world, F value) {
        world.settings.*field = value;
        world.WakeAll();
      });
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

void DeclareFindings() {
  DeclareValue<Ray>("Physics3D.Ray")
      .Constructor<Vector3, Vector3>("(position, direction)")
      .Field("Position", &Ray::position)
      .Field("Direction", &Ray::direction);
  Declare<RayCastResult>("Physics3D.RayCastResult")
      .Property("Body", &RayCastResult::body)
      .Property("Location", [](RayCastResult& result) { return result.hit.location; })
      .Property("Normal", [](RayCastResult& result) { return result.hit.normal; })
      .Property("Distance", [](RayCastResult& result) { return result.hit.distance; });

  using enum ContactPhase;
  DeclareEnum<ContactPhase>("Physics3D.ContactPhase",
                            {{"Enter", Enter}, {"Stay", Stay}, {"Exit", Exit}});
  Declare<ContactEvent>("Physics3D.ContactEvent")
      .Property("Phase", &ContactEvent::phase)
      .Property("Body1", &ContactEvent::body1)
      .Property("Body2", &ContactEvent::body2)
      .Property("IsTrigger", [](ContactEvent& event) { return event.arbiter.isTrigger; })
      .Property("Normal", [](ContactEvent& event) { return event.arbiter.normal; })
      .Property("Points", [](ContactEvent& event) {
        std::vector<Vector3> points;
        for (const Contact& contact : event.arbiter.contacts) points.push_back(contact.point1);
        return points;
      });
}

void DeclareSettings() {
  Declare<TimeStepSettings>("Physics3D.TimeStepSettings")
      .Constructor<>()
      .Field("StepDuration", &TimeStepSettings::stepDuration)
      .Field("SolverIterations", &TimeStepSettings::solverIterations);

  using enum MaterialMode;
  DeclareEnum<MaterialMode>("Physics3D.MaterialMode",
                            {{"Maximum", Maximum}, {"Minimum", Minimum}, {"Average", Average}});
  Declare<ContactSettings>("Physics3D.ContactSettings")
      .Field("MaximumBias", &ContactSettings::maximumBias)
      .Field("Bias", &ContactSettings::bias)
      .Field("MinVelocity", &ContactSettings::minVelocity)
      .Field("AllowedPenetration", &ContactSettings::allowedPenetration)
      .Field("BreakThreshold", &ContactSettings::breakThreshold)
      .Field("MaterialMode", &ContactSettings::materialMode);
}

void SetMaterialBlender(World& world, Callback<std::optional<Material>(Material, Material)> blend) {
  world.settings.materialBlender = [blend](Material first, Material second, Material& contact) {
    contact = blend(first, second).value_or(contact);
  };
}

void DeclareWorld() {
  Declare<WorldClone>("Physics3D.WorldClone");
  Declare<World>("Physics3D.World")
      .Constructor<>()
      .Property("TimeStepSettings", &World::TimeStep, &World::SetTimeStep)
      .Property("ContactSettings",
                [](World& world) {
                  return std::shared_ptr<ContactSettings>(world.shared_from_this(),
                                                          &world.settings.contacts);
                })
      .Property(
          "Bodies",
          [](World& world) { return std::vector(world.Bodies().begin(), world.Bodies().end()); })
      .Transient("ContactReported", &World::contactReported)
      .Method("Add(object)", [](World& world, Required<WorldObject> object) { world.Add(object); })
      .Method("Remove(object)", &World::Remove)
      .Method("Step()", &World::Step)
      .Method("IgnoreLayers(layer1, layer2, ignored)",
              [](World& world, int layer1, int layer2, bool ignored) {
                world.settings.layers.SetIgnored(layer1, layer2, ignored);
                world.WakeAll();
              })
      .Defaults(true)
      .Method("SetMaterialBlender(blend)", &SetMaterialBlender)
      .Method("Clone()",
              [](World& world) {
                WorldClone clone;
                world.Clone(clone);
                return clone;
              })
      .Method("Restore(clone)", &World::Restore)
      .Method("Hash()", &World::Hash);
  WorldSetting("Gravity", &WorldSettings::gravity);
  WorldSetting("SpeculativeContacts", &WorldSettings::speculativeContacts);
  WorldSetting("AllowSleeping", &WorldSettings::allowSleeping);
  DeclareRayCasts<World>([](World& world) -> World& { return world; });
}

}  // namespace

void DeclareTypes() {
  Declare<WorldObject>("Physics3D.WorldObject").Property("Space", &WorldObject::Space);
  DeclareBodyRecords();
  DeclareBody();
  DeclareConstraints();
  DeclareMotors();
  DeclareFindings();
  DeclareSettings();
  DeclareWorld();
}

}  // namespace tamrik::physics3d
