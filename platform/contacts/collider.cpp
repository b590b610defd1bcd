/*
 * Keeps each running collider in its world's table and describes it as a `Shape` placed on a body.
 * The base class works out the pose and the bounds, and the box and round classes supply the size
 * through `Measure`.
 */
#include "platform/contacts/collider.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/contacts/world.h"

namespace tamrik::contacts {
namespace {

constexpr float smallestHalfSize = 0.005f;

}  // namespace

template <class Vector>
std::shared_ptr<Rigidbody<Vector>> Collider<Vector>::AttachedRigidbody() const {
  // The walk starts at the collider's own object and passes over a body that isn't running, so one
  // further up can still be found.
  for (const engine::Transform* at = &GetTransform(); at; at = at->Parent()) {
    auto body = at->Owner().GetComponent<Rigidbody<Vector>>();
    if (body && body->IsRunning()) return body;
  }
  return nullptr;
}

// From the local poses alone, so that the result stays exactly the same while the body moves.
template <class Vector>
Shape Collider<Vector>::ShapeOn(const engine::Transform& body) const {
  Pose pose{InSpace(center)};
  for (const engine::Transform* at = &GetTransform(); at != &body; at = at->Parent()) {
    // With a centre of (1, 0, 0), a local scale of 2 and a local position of (0, 3, 0), this gives
    // (2, 3, 0).
    pose = {at->LocalPosition() + at->LocalRotation() * (at->LocalScale() * pose.position),
            at->LocalRotation() * pose.rotation};
  }
  // The loop stops short of the body, whose own scale is still to be applied; its position and
  // rotation belong to its motion.
  pose.position = Bounded(pose.position * body.LossyScale());
  // The position is already bounded, so only a rotation far from unit length, or NaN, can fail
  // here.
  if (!IsWithinReach(pose)) pose.rotation = noRotation;

  Shape shape{.id = InstanceId(),
              .pose = pose,
              .isTrigger = isTrigger,
              .friction = Bounded(friction, 0),
              .bounciness = Bounded(bounciness, 0, 1)};
  Measure(shape, glm::abs(GetTransform().LossyScale()));
  shape.halfSize = Bounded(glm::abs(shape.halfSize), smallestHalfSize);
  return shape;
}

template <class Vector>
void Collider<Vector>::OnEnable() {
  engine::GetSystem<World<Vector>>().colliders[InstanceId()] = Shared(*this);
}

template <class Vector>
void Collider<Vector>::OnDisable() {
  engine::GetSystem<World<Vector>>().colliders.erase(InstanceId());
}

template <class Vector>
void BoxCollider<Vector>::Measure(Shape& shape, Vector scale) const {
  shape.halfSize = InSpace(size * scale / 2.0f);
}

template <class Vector>
void RoundCollider<Vector>::Measure(Shape& shape, Vector scale) const {
  // In the plane z becomes 0, which can't win over scales that are nowhere negative.
  const Vector3 scales = InSpace(scale);
  shape.isRound = true;
  shape.halfSize = Vector3(radius * std::max({scales.x, scales.y, scales.z}));
}

template class Collider<Vector2>;
template class Collider<Vector3>;
template class BoxCollider<Vector2>;
template class BoxCollider<Vector3>;
template class RoundCollider<Vector2>;
template class RoundCollider<Vector3>;

}  // namespace tamrik::contacts
