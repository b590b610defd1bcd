/*
 * Opens the float physics to Lua: the component types, the contact record that listeners receive,
 * and a table of settings for each of the two worlds. The shared templates run once for space and
 * once for the plane, and the settings that only one world has are chained on afterwards. Values
 * that must be checked go through setters. Plain fields are bound by member pointer, so an odd
 * number written there is stored as it is and bounded only when a collider's shape is built or the
 * plane takes its step.
 */
#include "platform/contacts/bindings.h"

#include "platform/contacts/listeners.h"
#include "platform/contacts/settings.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/declare.h"

namespace tamrik::contacts {
namespace {

using engine::Component;
using lua::Declare;

// The suffix completes the names that both worlds share, so "2D" makes "Engine.BoxCollider2D". The
// round collider's name is passed whole, because sphere and circle differ by more than the suffix.
template <class V>
void DeclareComponents(const std::string& suffix, const std::string& roundName) {
  using Body = Rigidbody<V>;
  // The setters behind the stored properties throw instead of clamping. A mass of 0 is refused, as
  // is a speed with a component beyond `reach`, and the old value stays.
  Declare<Body, Component>("Engine.Rigidbody" + suffix)
      .DescribeType(
          "A float body, for the engine's contact and trigger events (`OnCollisionEnter`, "
          "`OnTriggerEnter` and their `2D` forms on a `LuaBehaviour`): it moves its object, with "
          "the colliders on and below it, as one body on the object's layer. The object's origin "
          "is the centre of mass. For games whose peers must agree, use the `FrameSync` "
          "components.")
      .StoredProperty("mass", &Body::Mass, &Body::SetMass)
      .Describe("1 by default.")
      .Field("useGravity", &Body::useGravity)
      .Describe(
          "True by default; false leaves the body out of `Physics.gravity` or `Physics2D.gravity`.")
      .Field("isKinematic", &Body::isKinematic)
      .Describe(
          "Only its transform moves it; unlike a collider without a body, it sets off every "
          "trigger.")
      .StoredProperty("velocity", &Body::Velocity, &Body::SetVelocity)
      .Describe("Units a second.")
      .StoredProperty("angularVelocity", &Body::AngularVelocity, &Body::SetAngularVelocity)
      .Describe("Degrees a second: about each axis in space, a number about z in the plane.")
      .Method("AddForce(force)", &Body::AddForce)
      .Describe("Acts for the length of one fixed step.");

  // The base class is abstract, so it is the box and round types below that a script can meet as
  // objects. The fields take what they are given: a bounciness of 3 reads back as 3, but `ShapeOn`
  // counts it as 1.
  Declare<Collider<V>, Component>("Engine.Collider" + suffix)
      .DescribeType(
          "A float shape in its object's space, for the contact and trigger events. Without a "
          "rigid body on or above its object it is ground: nothing pushes it, and it meets only "
          "colliders that have a body.")
      .Field("center", &Collider<V>::center)
      .Describe("In the object's space.")
      .Field("isTrigger", &Collider<V>::isTrigger)
      .Describe("Reports what overlaps it as `OnTriggerEnter` and the rest, and lets it pass.")
      .Field("friction", &Collider<V>::friction)
      .Describe(
          "0.5 by default; a contact grips with the square root of the product of its two "
          "colliders' frictions.")
      .Field("bounciness", &Collider<V>::bounciness)
      .Describe("From 0 to 1.")
      .Property("attachedRigidbody", &Collider<V>::AttachedRigidbody)
      .Describe("The nearest running body on or above its object, or nil.");
  // A negative size counts as its absolute value, and a size of 0 still gives a thin box, since
  // `ShapeOn` sets a least half size.
  Declare<BoxCollider<V>, Collider<V>>("Engine.BoxCollider" + suffix)
      .Field("size", &BoxCollider<V>::size);
  // A radius of 0.5 under the scales 1, 3 and 2 gives 0.5 * 3 = 1.5.
  Declare<RoundCollider<V>, Collider<V>>(roundName)
      .Field("radius", &RoundCollider<V>::radius)
      .Describe("It grows with the largest of its object's scales.");

  using Hit = Collision<V>;
  // `gameObject` asks `IsAlive` before it goes to the owner, because the shared pointer keeps a
  // destroyed collider in memory but doesn't keep it in the scene.
  Declare<Hit>("Engine.Collision" + suffix)
      .DescribeType(
          "What `OnCollisionEnter` and the rest receive: the contact as one side sees it. It "
          "enters in one fixed step, stays in each that follows, and exits in the first without.")
      .Property("collider", &Hit::collider)
      .Describe("The other side's; at an exit it may have been destroyed.")
      .Property(
          "gameObject",
          [](const Hit& hit) { return IsAlive(hit.collider) ? &hit.collider->Owner() : nullptr; })
      .Describe("The other side's object; nil once it is destroyed.")
      .Property("relativeVelocity", &Hit::relativeVelocity)
      .Describe("Of the other side against this one, before the step.")
      .Property("point", &Hit::point)
      .Describe("Where they touch, in the world.")
      .Property("normal", &Hit::normal)
      .Describe("Towards this side.");
}

// Declares what the two `Settings` structs have in common and returns the declaration, so that the
// caller can go on chaining the members of its own world.
template <class V>
lua::Declaration<Physics<V>> DeclarePhysics(const char* name) {
  // These are addresses of static storage, one object for each vector type, so they stay good for
  // as long as the program runs.
  return Declare<Physics<V>>(name)
      .StaticField("gravity", &Physics<V>::settings.gravity)
      .Describe("Units a second squared, in the world; y is -9.81 by default.")
      .StaticField("autoSimulation", &Physics<V>::settings.autoSimulation)
      .Describe("Cleared, the world stands still.")
      .Static("IgnoreLayerCollision(first, second, ignore)",
              [](int first, int second, bool ignore) {
                // Each vector type has its own matrix: a pair ignored through `Engine.Physics`
                // still collides in `Engine.Physics2D`.
                Physics<V>::layers.SetIgnored(first, second, ignore);
              })
      .Defaults(true)
      .Describe(
          "Layers 0 to 31; the order of the two does not matter. The direct exit lets every layer "
          "collide with every layer again.")
      .Static("GetIgnoreLayerCollision(first, second)",
              [](int first, int second) { return Physics<V>::layers.IsIgnored(first, second); })
      .Describe("Whether `IgnoreLayerCollision` keeps the two layers apart.");
}

}  // namespace

void DeclareTypes() {
  DeclareComponents<Vector3>("", "Engine.SphereCollider");
  DeclareComponents<Vector2>("2D", "Engine.CircleCollider2D");

  // This must stay a reference. With a copy, the addresses below would belong to a local that is
  // gone when the function returns.
  Settings<Vector3>& space = Physics<Vector3>::settings;
  // The two iteration counts are added, so the defaults of 2 and 8 make ten passes.
  DeclarePhysics<Vector3>("Engine.Physics")
      .StaticField("defaultSolverVelocityIterations", &space.defaultSolverVelocityIterations)
      .Describe("The solver makes as many passes as this and `defaultSolverIterations` add up to.")
      .StaticField("defaultSolverIterations", &space.defaultSolverIterations)
      .Describe(
          "Passes of the solver in each step, added to `defaultSolverVelocityIterations`; 8 by "
          "default, from 1 to 255.")
      .StaticField("bounceThreshold", &space.bounceThreshold)
      .Describe("Slower impacts don't bounce.")
      .StaticField("defaultContactOffset", &space.defaultContactOffset)
      .Describe("A contact lasts until the gap is twice this.")
      .StaticField("sleepThreshold", &space.sleepThreshold)
      .Describe("Kinetic energy per unit of mass below which a body rests.")
      .StaticField("defaultMaxAngularSpeed", &space.defaultMaxAngularSpeed)
      .Describe("Degrees a second.")
      .Static("RaiseParticleCollision(emitter, target)", &RaiseParticleCollision)
      .Describe(
          "Tells both objects, each with the other, that a particle of `emitter` has hit `target`, "
          "as `OnParticleCollision`; the engine has no particles of its own.");

  Settings<Vector2>& plane = Physics<Vector2>::settings;
  // The plane's solver clamps both iteration counts as it steps and leaves the stored numbers
  // alone: 0 runs as 1 and 1000 as 255, yet a script reads back what it wrote.
  DeclarePhysics<Vector2>("Engine.Physics2D")
      .StaticField("velocityIterations", &plane.velocityIterations)
      .Describe(
          "Passes over the contacts to settle velocities in each step; 8 by default, from 1 to "
          "255.")
      .StaticField("positionIterations", &plane.positionIterations)
      .Describe(
          "Passes over the contacts to push bodies apart in each step; 3 by default, from 1 to "
          "255.")
      .StaticField("maxRotationSpeed", &plane.maxRotationSpeed)
      .Describe("Degrees a second.")
      .StaticField("velocityThreshold", &plane.velocityThreshold)
      .Describe("Slower impacts don't bounce.")
      .StaticField("maxTranslationSpeed", &plane.maxTranslationSpeed)
      .Describe("Units a second.")
      .StaticField("callbacksOnDisable", &plane.callbacksOnDisable)
      .Describe("A collider that stops running ends its contacts with exit events.");
}

}  // namespace tamrik::contacts
