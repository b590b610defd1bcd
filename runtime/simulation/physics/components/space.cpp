/*
 * Converts poses between frames, and between the engine's transforms and the fixed-point values of
 * the simulation. Reading the scene climbs the parents and composes their poses on the way back
 * down, while showing a pose writes it into a view.
 */
#include "runtime/simulation/physics/components/space.h"

#include "platform/engine/scene/transform.h"
#include "platform/physics2d/geometry/transform.h"
#include "runtime/simulation/numbers/conversions.h"

namespace tamrik {
namespace {

fixed::Vector2 Turned(fixed::Vector2 vector, fixed::Fixed degrees) {
  return physics2d::Rotation::Of(ToRadians(degrees)) * vector;
}

}  // namespace

Pose3D Pose3D::ToWorld(const Pose3D& local) const {
  return {position + rotation * local.position, rotation * local.rotation};
}

Pose3D Pose3D::ToLocal(const Pose3D& world) const {
  const fixed::Quaternion back = Conjugate(rotation);
  return {back * (world.position - position), back * world.rotation};
}

void Pose3D::ShowOn(engine::Transform& view) const {
  view.SetPosition(ToEngine(position));
  view.SetRotation(ToEngine(rotation));
}

Pose2D Pose2D::ToWorld(const Pose2D& local) const {
  return {position + Turned(local.position, rotation), rotation + local.rotation};
}

Pose2D Pose2D::ToLocal(const Pose2D& world) const {
  return {Turned(world.position - position, -rotation), world.rotation - rotation};
}

void Pose2D::ShowOn(engine::Transform& view) const {
  view.SetPosition(Vector3(ToEngine(position), view.Position().z));
  // Whole turns are dropped in fixed point, before the float conversion could lose precision to
  // them: 725 degrees is shown as 5.
  view.SetEulerAngles({0, 0, (rotation % 360).ToFloat()});
}

Pose3D ScenePose(const engine::Transform& transform, const engine::Transform* ancestor) {
  const engine::Transform* parent = transform.Parent();
  Pose3D local{ToFixed(transform.LocalPosition()), ToFixed(transform.LocalRotation())};
  if (!parent) return local;
  // A local position counts in its parent's scaled units, and those scales multiply up to the root
  // even when an ancestor is given: x = 1 under a parent scaled by 3, itself under a root scaled
  // by 2, becomes 6.
  local.position = Scale(local.position, SceneScale(*parent));
  return parent == ancestor ? local : ScenePose(*parent, ancestor).ToWorld(local);
}

fixed::Vector3 SceneScale(const engine::Transform& transform) {
  const fixed::Vector3 own = ToFixed(transform.LocalScale());
  return transform.Parent() ? Scale(own, SceneScale(*transform.Parent())) : own;
}

}  // namespace tamrik
