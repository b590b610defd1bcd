#include "platform/contacts/bindings.h"

#include "platform/contacts/listeners.h"
#include "platform/contacts/settings.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/declare.h"

namespace tamrik::contacts {
namespace {

using engine::Component;
using lua::Declare;

template <class V>
void DeclareComponents(const std::string& suffix, const std::string& roundName) {
  using Body = Rigidbody<V>;
  Declare<Body, Component>("Engine.Rigidbody" + suffix)
      .StoredProperty("mass", &Body::Mass, &Body::SetMass)
      .Field("useGravity", &Body::useGravity)
      .Field("isKinematic", &Body::isKinematic)
      .StoredProperty("velocity", &Body::Velocity, &Body::SetVelocity)
      .StoredProperty("angularVelocity", &Body::AngularVelocity, &Body::SetAngularVelocity)
      .Method("AddForce(force)", &Body::AddForce);

  Declare<Collider<V>, Component>("Engine.Collider" + suffix)
      .Field("center", &Collider<V>::center)
      .Field("isTrigger", &Collider<V>::isTrigger)
      .Field("friction", &Collider<V>::friction)
      .Field("bounciness", &Collider<V>::bounciness)
      .Property("attachedRigidbody", &Collider<V>::AttachedRigidbody);
  Declare<BoxCollider<V>, Collider<V>>("Engine.BoxCollider" + suffix)
      .Field("size", &BoxCollider<V>::size);
  Declare<RoundCollider<V>, Collider<V>>(roundName).Field("radius", &RoundCollider<V>::radius);

  using Hit = Collision<V>;
  Declare<Hit>("Engine.Collision" + suffix)
      .Property("collider", &Hit::collider)
      .Property(
          "gameObject",
          [](const Hit& hit) { return IsAlive(hit.collider) ? &hit.collider->Owner() : nullptr; })
      .Property("relativeVelocity", &Hit::relativeVelocity)
      .Property("point", &Hit::point)
      .Property("normal", &Hit::normal);
}

template <class V>
lua::Declaration<Physics<V>> DeclarePhysics(const char* name) {
  return Declare<Physics<V>>(name)
      .StaticField("gravity", &Physics<V>::settings.gravity)
      .StaticField("autoSimulation", &Physics<V>::settings.autoSimulation)
      .Static("IgnoreLayerCollision(first, second, ignore)",
              [](int first, int second, bool ignore) {
                Physics<V>::layers.SetIgnored(first, second, ignore);
              })
      .Defaults(true)
      .Static("GetIgnoreLayerCollision(first, second)",
              [](int first, int second) { return Physics<V>::layers.IsIgnored(first, second); });
}

}  // namespace

void DeclareTypes() {
  DeclareComponents<Vector3>("", "Engine.SphereCollider");
  DeclareComponents<Vector2>("2D", "Engine.CircleCollider2D");

  Settings<Vector3>& space = Physics<Vector3>::settings;
  DeclarePhysics<Vector3>("Engine.Physics")
      .StaticField("defaultSolverVelocityIterations", &space.defaultSolverVelocityIterations)
      .StaticField("defaultSolverIterations", &space.defaultSolverIterations)
      .StaticField("bounceThreshold", &space.bounceThreshold)
      .StaticField("defaultContactOffset", &space.defaultContactOffset)
      .StaticField("sleepThreshold", &space.sleepThreshold)
      .StaticField("defaultMaxAngularSpeed", &space.defaultMaxAngularSpeed)
      .Static("RaiseParticleCollision(emitter, target)", &RaiseParticleCollision);

  Settings<Vector2>& plane = Physics<Vector2>::settings;
  DeclarePhysics<Vector2>("Engine.Physics2D")
      .StaticField("velocityIterations", &plane.velocityIterations)
      .StaticField("positionIterations", &plane.positionIterations)
      .StaticField("maxRotationSpeed", &plane.maxRotationSpeed)
      .StaticField("velocityThreshold", &plane.velocityThreshold)
      .StaticField("maxTranslationSpeed", &plane.maxTranslationSpeed)
      .StaticField("callbacksOnDisable", &plane.callbacksOnDisable);
}

}  // namespace tamrik::contacts
