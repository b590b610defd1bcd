/*
 * Backs a collider of the 2D world with a physics2d body that has a single fixture. Here `center`
 * and the scale go into the shape itself, so the body's position is the object's and poses need no
 * offset. Scene degrees become radians on the way in and degrees again on the way out. A collider
 * without a rigid body is added as static; if a carrier in the same world is found on joining, it
 * becomes dynamic and is welded to that carrier.
 */
#include "runtime/simulation/physics/components/ts_collider_2d.h"

#include "platform/engine/scene/scene_object.h"
#include "runtime/simulation/physics/world_manager_2d.h"

namespace tamrik {

using physics2d::BodyType;
using physics2d::Shape;

namespace {

fixed::Vector2 Scale(fixed::Vector2 a, fixed::Vector2 b) { return {a.x * b.x, a.y * b.y}; }

physics2d::Surface ToFixture(const BodySurface& surface, int layer) {
  return {surface.friction, surface.restitution, surface.isTrigger, layer};
}

}  // namespace

physics2d::World& TSCollider2D::World() const {
  return static_cast<WorldManager2D&>(Manager()).GetWorld();
}

physics2d::Body& TSCollider2D::Body() const { return *World().FindBody(UncheckedBodyId()); }

int TSCollider2D::AddBodyTo(physics2d::World& world) {
  const physics2d::FixtureDefinition fixture{
      MakeShape(Space2D::Project(SceneScale(GetTransform()))),
      ToFixture(Surface(), Owner().Layer())};
  const Pose pose = StartingPose();
  // Static is only the start for a collider that turns out to have a carrier, since OnJoined runs
  // once the body exists and changes the type through WriteMotion.
  const BodyType type = GetRigidBody() ? BodyType::Dynamic : BodyType::Static;
  return world.AddBody({type, pose.position, ToRadians(pose.rotation), {fixture}}).id;
}

void TSCollider2D::OnJoined() {
  BodyCollider::OnJoined();
  const auto carrier = std::static_pointer_cast<TSCollider2D>(FindCarrier());
  if (!carrier || &carrier->Manager() != &Manager()) return;

  // A solid part must be about as heavy as its carrier to hold it up; a trigger should not be felt.
  const fixed::Fixed mass = carrier->ReadMotion().mass / (Surface().isTrigger ? 100 : 1);
  // The floor keeps a light carrier's trigger from ending up with next to no mass: a carrier of
  // 0.05 would give 0.0005, which is raised to 0.001. As isKinematic is left false, this call also
  // turns the static body dynamic, so that the weld can move it.
  WriteMotion({.mass = Max(mass, fixed::Fixed(1) / 1000), .useGravity = !Surface().isTrigger});
  const physics2d::Body &parent = carrier->Body(), &body = Body();
  World().AddJoint(
      {parent.id, body.id, physics2d::WeldJoint::Between(parent, body, body.sweep.center)});
}

Pose2D TSCollider2D::ReadPose() const {
  const physics2d::Body& body = Body();
  return {body.transform.position, ToDegrees(body.sweep.angle)};
}

void TSCollider2D::WritePose(const Pose& pose) {
  // An angle does not come back from degrees bit for bit.
  const fixed::Fixed angle = Body().sweep.angle;
  World().SetPose(Body(), pose.position,
                  pose.rotation == ToDegrees(angle) ? angle : ToRadians(pose.rotation));
}

TSCollider2D::Motion TSCollider2D::ReadMotion() const {
  const physics2d::Body& body = Body();
  return {body.OwnInertia().mass,
          body.linearDamping,
          body.angularDamping,
          !body.ignoresGravity,
          body.type == BodyType::Kinematic,
          body.hasFixedRotation,
          body.linearVelocity,
          body.angularVelocity};
}

void TSCollider2D::WriteMotion(const Motion& motion) {
  physics2d::Body& body = Body();
  // The outcome is kinematic or dynamic, never static, so this is only for bodies that are meant
  // to move.
  World().SetType(body, motion.isKinematic ? BodyType::Kinematic : BodyType::Dynamic);
  if (motion.mass != body.OwnInertia().mass) body.SetMass(motion.mass);
  if (motion.freeze != body.hasFixedRotation) body.SetFixedRotation(motion.freeze);
  body.linearDamping = motion.drag;
  body.angularDamping = motion.angularDrag;
  body.ignoresGravity = !motion.useGravity;
  body.SetVelocity(motion.velocity, motion.angularVelocity);
}

void TSCollider2D::Push(const Vector& force, std::optional<Vector> point, ForceMode mode) {
  physics2d::Body& body = Body();
  const Vector at = point.value_or(body.sweep.center);
  mode == ForceMode::Force ? body.ApplyForce(force, at) : body.ApplyImpulse(force, at);
}

void TSCollider2D::Turn(const Spin& torque, ForceMode mode) {
  mode == ForceMode::Force ? Body().ApplyTorque(torque) : Body().ApplyAngularImpulse(torque);
}

BodySurface TSCollider2D::ReadSurface() const {
  const physics2d::Surface& surface = World().State().FixturesOf(Body())[0].surface;
  return {surface.isSensor, surface.friction, surface.restitution};
}

void TSCollider2D::WriteSurface(const BodySurface& surface) {
  // BodySurface has no layer, so the fixture's own is read back and passed on; otherwise a change
  // of friction would also change the layer.
  const int layer = World().State().FixturesOf(Body())[0].surface.layer;
  World().SetSurface(Body(), ToFixture(surface, layer));
}

std::vector<fixed::Vector2> TSCollider2D::Placed(std::vector<Vector> points, Vector scale) const {
  // The center is added before scaling, so it is scaled too: a point at 1 with a center of 2 and a
  // scale of 3 lands on 9. A negative scale mirrors the points.
  for (Vector& point : points) point = Scale(point + center, scale);
  return points;
}

Shape TSBoxCollider2D::MakeShape(Vector scale) const {
  // The size must stay positive while the center may be mirrored: under a scale of -3, a size of 2
  // becomes 6 and a center of 1 becomes -3.
  return Shape::MakeBox(Scale(size, Abs(scale)), Scale(center, scale));
}

Shape TSCircleCollider2D::MakeShape(Vector scale) const {
  // A circle cannot be stretched along one axis, so the larger scale wins: a radius of 0.5 under
  // (2, -3) becomes 1.5.
  return Shape::MakeCircle(radius * Max(Abs(scale.x), Abs(scale.y)), Scale(center, scale));
}

Shape TSPolygonCollider2D::MakeShape(Vector scale) const {
  return Shape::MakePolygon(Placed(points, scale));
}

Shape TSEdgeCollider2D::MakeShape(Vector scale) const {
  const std::vector<Vector> line = Placed(points, scale);
  // Two points make a single edge, for which `loop` has no effect.
  return line.size() == 2 ? Shape::MakeEdge(line[0], line[1]) : Shape::MakeChain(line, loop);
}

}  // namespace tamrik
