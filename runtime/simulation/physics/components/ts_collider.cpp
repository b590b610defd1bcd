/*
 * Backs a collider of the 3D world with a physics3d body. The object's origin and the body's
 * middle differ by an offset, fixed when the body is made, which every write of the pose adds and
 * every read takes off. A collider without a rigid body starts static, and on joining is tied to
 * its carrier if the two share a manager; TurnWith then keeps its orientation in step. The
 * remaining reads and writes go straight to the body, so they need one.
 */
#include "runtime/simulation/physics/components/ts_collider.h"

#include "platform/engine/scene/scene_object.h"
#include "runtime/simulation/physics/world_manager_3d.h"

namespace tamrik {
namespace {

void Coat(physics3d::BodyState& body, const BodySurface& surface) {
  body.isTrigger = surface.isTrigger;
  // The one friction fills both of the material's, so ReadSurface can get it back from the kinetic
  // one.
  body.material = {surface.friction, surface.friction, surface.restitution};
}

}  // namespace

std::shared_ptr<physics3d::Body> TSCollider::Body() const {
  if (!HasBody()) return nullptr;
  return static_cast<WorldManager3D&>(Manager()).GetWorld().Bodies().Find(UncheckedBodyId());
}

int TSCollider::AddBodyTo(physics3d::World& world) {
  const Vector scale = SceneScale(GetTransform());
  const auto body = std::make_shared<physics3d::Body>(MakeShape(Abs(scale)), 1);
  // The shape takes the absolute scale, as a mirrored object still has positive measures, but the
  // offset keeps the sign: a center of x = 1 under a scale of -2 gives -2. Place reads the offset,
  // so it must be set first.
  _offset = Scale(center, scale);
  Place(*body, StartingPose());
  Coat(body->Edit(), Surface());
  body->SetLayer(Owner().Layer());
  body->Edit().isStatic = !GetRigidBody();
  world.Add(body);
  return body->Id();
}

void TSCollider::OnJoined() {
  BodyCollider::OnJoined();
  // A turn left over from an earlier body must not outlast it, or TurnWith would go on turning a
  // collider that no longer has a carrier.
  _carriedTurn.reset();
  const auto carrier = std::static_pointer_cast<TSCollider>(FindCarrier());
  if (!carrier || &carrier->Manager() != &Manager()) return;

  const auto parent = carrier->Body(), body = Body();
  body->Edit().isStatic = false;
  body->Edit().isKinematic = true;
  body->Space()->Add(std::make_shared<physics3d::ConstraintOf<physics3d::Hierarchy>>(parent, body));
  // The transpose of a rotation is its inverse, so this is the relative turn at the moment of
  // joining. TurnWith multiplies the carrier's current orientation by it to get the world one
  // back.
  _carriedTurn = Transposed(parent->State().pose.orientation) * body->State().pose.orientation;
}

void TSCollider::TurnWith(const physics3d::Body& carrier) {
  if (!_carriedTurn) return;
  const auto body = Body();
  const fixed::Matrix3 turned = carrier.State().pose.orientation * *_carriedTurn;
  if (turned != body->State().pose.orientation) body->Edit().pose.orientation = turned;
}

void TSCollider::Place(physics3d::Body& body, const Pose& pose) const {
  // A quaternion does not come back from the body's matrix bit for bit.
  if (pose.rotation != Normalized(body.Orientation())) body.SetOrientation(pose.rotation);
  // The orientation has to be set before this, because it turns the offset: for an object at (5,
  // 0, 0) with an offset of (0, 2, 0), half a turn about x puts the body at (5, -2, 0).
  body.SetPosition(pose.position + body.State().pose.orientation * _offset);
}

Pose3D TSCollider::ReadPose() const {
  const auto body = Body();
  return {body->Position() - body->State().pose.orientation * _offset, body->Orientation()};
}

void TSCollider::WritePose(const Pose& pose) { Place(*Body(), pose); }

TSCollider::Motion TSCollider::ReadMotion() const {
  const physics3d::BodyState& body = Body()->State();
  return {body.mass,           body.linearDrag,
          body.angularDrag,    body.affectedByGravity,
          body.isKinematic,    static_cast<physics3d::Freeze>(body.freeze),
          body.linearVelocity, body.angularVelocity};
}

void TSCollider::WriteMotion(const Motion& motion) {
  const auto body = Body();
  if (motion.mass != body->Mass()) body->SetMass(motion.mass);
  physics3d::BodyState& state = body->Edit();
  state.linearDrag = motion.drag;
  state.angularDrag = motion.angularDrag;
  state.affectedByGravity = motion.useGravity;
  state.isKinematic = motion.isKinematic;
  state.freeze = motion.freeze & physics3d::FreezeAll;
  state.linearVelocity = motion.velocity;
  state.angularVelocity = motion.angularVelocity;
}

void TSCollider::Push(const Vector& force, std::optional<Vector> point, ForceMode mode) {
  const auto body = Body();
  const Vector at = point.value_or(body->Position());
  mode == ForceMode::Force ? body->AddForceAt(force, at) : body->ApplyImpulseAt(force, at);
}

void TSCollider::Turn(const Spin& torque, ForceMode mode) {
  mode == ForceMode::Force ? Body()->AddTorque(torque) : Body()->ApplyAngularImpulse(torque);
}

BodySurface TSCollider::ReadSurface() const {
  const physics3d::BodyState& body = Body()->State();
  return {body.isTrigger, body.material.kineticFriction, body.material.bounciness};
}

void TSCollider::WriteSurface(const BodySurface& surface) { Coat(Body()->Edit(), surface); }

}  // namespace tamrik
