#include "runtime/simulation/light/physics_bindings.h"

#include "runtime/simulation/light/physics_body_bindings.h"

namespace tamrik::physics3d {
namespace {

using lua::Declare;
using lua::DeclareEnum;
using lua::DeclareValue;
using lua::Required;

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
  DeclareBodies();
  DeclareFindings();
  DeclareSettings();
  DeclareWorld();
}

}  // namespace tamrik::physics3d
