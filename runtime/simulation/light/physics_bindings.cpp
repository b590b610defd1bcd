/*
 * Declares to Lua the physics world, its settings, and what it reports and finds. `DeclareTypes`
 * first declares `WorldObject`, the base of bodies, constraints and motors, then has
 * `DeclareBodies` declare those, and ends with the records around a world and the world itself.
 * Plain members are bound by pointer; lambdas are used where a value sits in a nested record, has
 * to be built, or must wake the bodies when written.
 */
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
lua::Declaration<World> WorldSetting(std::string_view name, F WorldSettings::*field) {
  // The member pointer is captured by value, so one template serves settings of different types,
  // such as the gravity vector and the sleeping switch. Waking matters because a sleeping body is
  // not simulated: it would ignore a new gravity until something else disturbed it.
  return lua::Extend<World>().Property(
      name, [field](World& world) { return world.settings.*field; },
      [field](World& world, F value) {
        world.settings.*field = value;
        world.WakeAll();
      });
}

void DeclareFindings() {
  DeclareValue<Ray>("Physics3D.Ray")
      .DescribeType("A ray for `RayCast`; its direction may have any length but 0.")
      .Constructor<Vector3, Vector3>("(position, direction)")
      .Field("Position", &Ray::position)
      .Field("Direction", &Ray::direction);
  // The lambdas flatten the nested `hit` record, so that a script reads `result.Distance` without
  // knowing of it.
  Declare<RayCastResult>("Physics3D.RayCastResult")
      .DescribeType("What a ray hit.")
      .Property("Body", &RayCastResult::body)
      .Property("Location", [](RayCastResult& result) { return result.hit.location; })
      .Describe("The point hit, in the world.")
      .Property("Normal", [](RayCastResult& result) { return result.hit.normal; })
      .Describe("The surface's normal there; against the ray if that starts inside the shape.")
      .Property("Distance", [](RayCastResult& result) { return result.hit.distance; })
      .Describe("Units from the start of the ray.");

  using enum ContactPhase;
  DeclareEnum<ContactPhase>("Physics3D.ContactPhase",
                            {{"Enter", Enter}, {"Stay", Stay}, {"Exit", Exit}});
  // Phase and bodies belong to the event itself, while the trigger flag, the normal and the points
  // are read from its arbiter whenever a script asks for them.
  Declare<ContactEvent>("Physics3D.ContactEvent")
      .DescribeType(
          "What `World.ContactReported` is raised with, once a step has moved the bodies: a pair "
          "that began (`Enter`), went on (`Stay`) or ceased (`Exit`) to touch, sleeping ones "
          "included.")
      .Property("Phase", &ContactEvent::phase)
      .Property("Body1", &ContactEvent::body1)
      .Property("Body2", &ContactEvent::body2)
      .Property("IsTrigger", [](ContactEvent& event) { return event.arbiter.isTrigger; })
      .Describe("Whether either body is a trigger: then nothing stopped them.")
      .Property("Normal", [](ContactEvent& event) { return event.arbiter.normal; })
      .Describe("From `Body1` toward `Body2`.")
      .Property("Points",
                [](ContactEvent& event) {
                  // A new list is built at each read, so changing it does not touch the arbiter. A
                  // listener that loops over the points does better to read them once.
                  std::vector<Vector3> points;
                  for (const Contact& contact : event.arbiter.contacts)
                    points.push_back(contact.point1);
                  return points;
                })
      .Describe("Where they touch, on `Body1`; none at an exit.");
}

void DeclareSettings() {
  // With the defaults of 1/60 second and 10 iterations, each pass advances time by 1/600 second.
  // More iterations therefore make the slices finer and leave the length of the step as it is.
  Declare<TimeStepSettings>("Physics3D.TimeStepSettings")
      .DescribeType("How a world steps.")
      .Constructor<>()
      .Field("StepDuration", &TimeStepSettings::stepDuration)
      .Describe("Seconds; 1/60 by default. Nothing moves in a step that is not positive.")
      .Field("SolverIterations", &TimeStepSettings::solverIterations)
      .Describe(
          "Passes of the solver over all contacts and constraints, 10 by default; time advances by "
          "an equal slice of the step with each.");

  using enum MaterialMode;
  // For frictions of 0.2 and 0.6, `Maximum` gives 0.6, `Minimum` 0.2 and `Average` 0.4.
  DeclareEnum<MaterialMode>("Physics3D.MaterialMode",
                            {{"Maximum", Maximum}, {"Minimum", Minimum}, {"Average", Average}});
  // No constructor is declared, unlike for `TimeStepSettings`: this record is part of a world, and
  // scripts reach it through the world's `ContactSettings` property.
  Declare<ContactSettings>("Physics3D.ContactSettings")
      .DescribeType(
          "How a world's contacts behave; these are the game's choices, and clones leave them "
          "alone.")
      .Field("MaximumBias", &ContactSettings::maximumBias)
      .Describe(
          "The fastest that overlapping bodies are moved apart, in units a second; 4 by default.")
      .Field("Bias", &ContactSettings::bias)
      .Describe("The share of an overlap that one correction takes away; 0.25 by default.")
      .Field("MinVelocity", &ContactSettings::minVelocity)
      .Describe("Slower impacts do not bounce; 1 by default.")
      .Field("AllowedPenetration", &ContactSettings::allowedPenetration)
      .Describe(
          "Overlaps up to this deep are left alone, which keeps resting contacts steady; 0.005 by "
          "default.")
      .Field("BreakThreshold", &ContactSettings::breakThreshold)
      .Describe(
          "A contact is dropped once its bodies are further apart than this; 0.02 by default.")
      .Field("MaterialMode", &ContactSettings::materialMode)
      .Describe(
          "How two materials blend into a contact's: the larger, the smaller or the average of "
          "each value; `Average` by default.");
}

// Adapts a script's function, which returns a material or nothing, to the world's blender, which
// writes into `contact`. The lambda holds its own copy of the callback, so that it stays available
// for the steps to come.
void SetMaterialBlender(World& world, Callback<std::optional<Material>(Material, Material)> blend) {
  world.settings.materialBlender = [blend](Material first, Material second, Material& contact) {
    // `contact` comes in holding the blend made by `MaterialMode` and is the fallback when the
    // function returns nothing. A returned material replaces all of it: to change only the
    // bounciness, a script must fill in both frictions too.
    contact = blend(first, second).value_or(contact);
  };
}

// `World` is declared before its settings and ray casts are added, because `WorldSetting` and
// `DeclareRayCasts` extend a type instead of declaring one.
void DeclareWorld() {
  Declare<WorldClone>("Physics3D.WorldClone")
      .DescribeType("A saved state of a world, from `Clone()`, for `Restore`.");
  // `Bodies` copies the world's list into a new vector at each read, so a script can remove bodies
  // while it walks through the result; the copy does not follow later changes.
  Declare<World>("Physics3D.World")
      .DescribeType(
          "A deterministic rigid-body world, stepped on the calling thread: the same calls in the "
          "same order give the same bits on every machine.")
      .Constructor<>()
      .Property("TimeStepSettings", &World::TimeStep, &World::SetTimeStep)
      .Describe(
          "Shared, not copied: worlds given the same record step alike, and a change to its fields "
          "holds from the next step. Nil is an error.")
      .Property("ContactSettings",
                [](World& world) {
                  // The pointer leads to a member but shares ownership of the whole world, so a
                  // script that keeps only the settings keeps the world alive and never holds a
                  // dangling record. This needs a world that is itself owned by a `shared_ptr`;
                  // otherwise `shared_from_this` throws.
                  return std::shared_ptr<ContactSettings>(world.shared_from_this(),
                                                          &world.settings.contacts);
                })
      .Describe("The world's own record: a change to its fields holds at once.")
      .Property(
          "Bodies",
          [](World& world) { return std::vector(world.Bodies().begin(), world.Bodies().end()); })
      .Describe("In the order of their ids, which each world counts from 0.")
      .Transient("ContactReported", &World::contactReported)
      .Describe(
          "Raised with a `ContactEvent` for each pair once a step has moved the bodies. A listener "
          "may do anything to the world but step it; its failure is logged and the step goes on.")
      .Method("Add(object)", [](World& world, Required<WorldObject> object) { world.Add(object); })
      .Describe(
          "A body, constraint, motor or updateable. One in a world already, or a constraint whose "
          "bodies are not in this one, is an error.")
      .Method("Remove(object)", &World::Remove)
      .Describe(
          "A body takes its constraints with it; removing it ends its contacts unannounced. One "
          "not in this world is an error.")
      .Method("Step()", &World::Step)
      .Describe(
          "Advances by `TimeStepSettings.StepDuration`, reports contacts, and then calls the "
          "updateables.")
      .Method("IgnoreLayers(layer1, layer2, ignored)",
              [](World& world, int layer1, int layer2, bool ignored) {
                // The matrix is changed before the bodies wake. Without the waking, a body asleep
                // on another whose layer is now ignored would stay hanging there. As `ignored`
                // defaults to true, `IgnoreLayers(2, 5)` parts the two layers and `IgnoreLayers(2,
                // 5, false)` joins them again.
                world.settings.layers.SetIgnored(layer1, layer2, ignored);
                world.WakeAll();
              })
      .Defaults(true)
      .Describe("Layers 0 to 31; the order of the two does not matter. Wakes every body.")
      .Method("SetMaterialBlender(blend)", &SetMaterialBlender)
      .Describe(
          "`blend(first, second)` has the last word on each contact's material, given as "
          "`MaterialMode` blends it; nil keeps that. It runs in the midst of a step, when nothing "
          "can enter or leave the world.")
      .Method("Clone()",
              [](World& world) {
                // `World::Clone` fills a record that it is given. A new one is made for each call,
                // so a script can keep several saved states side by side.
                WorldClone clone;
                world.Clone(clone);
                return clone;
              })
      .Describe("The whole world, sleepers and contacts included, without a checksum.")
      .Method("Restore(clone)", &World::Restore)
      .Describe(
          "Makes the world what the clone holds: bodies and constraints added since leave, those "
          "removed since return. Fails, changing nothing, if one of those is in another world by "
          "now.")
      .Method("Hash()", &World::Hash)
      .Describe(
          "Of the motion and sleep of every body and the impulses of every contact: worlds that "
          "have drifted apart by a single bit all but surely differ in it.");
  // These settings go through `WorldSetting` and not through plain fields, because each can change
  // what a sleeping body ought to be doing.
  WorldSetting("Gravity", &WorldSettings::gravity)
      .Describe("Units a second squared; zero by default.");
  WorldSetting("SpeculativeContacts", &WorldSettings::speculativeContacts)
      .Describe(
          "Whether bodies look a step ahead for what they will hit, so that fast ones do not pass "
          "through thin ones; true by default.");
  WorldSetting("AllowSleeping", &WorldSettings::allowSleeping)
      .Describe(
          "Whether bodies at rest fall asleep and cost nothing until something wakes them; true by "
          "default.");
  // A world is its own owner here, so the accessor returns its argument.
  DeclareRayCasts<World>([](World& world) -> World& { return world; });
}

}  // namespace

void DeclareTypes() {
  Declare<WorldObject>("Physics3D.WorldObject")
      .Property("Space", &WorldObject::Space)
      .Describe("The world it is in, or nil.");
  DeclareBodies();
  DeclareFindings();
  DeclareSettings();
  DeclareWorld();
}

}  // namespace tamrik::physics3d
