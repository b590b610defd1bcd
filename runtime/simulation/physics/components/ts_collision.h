#pragma once

#include <vector>

#include "platform/engine/scene/scene_object.h"
#include "runtime/simulation/physics/components/ts_rigid_body.h"
#include "runtime/simulation/physics/components/ts_transform.h"

namespace tamrik {

template <class Space>
struct ContactPoint {
  typename Space::Vector point;
  /// Away from the other body.
  typename Space::Vector normal;
};

/// What one object is told of a contact: the other side, as of the end of the step.
template <class Space>
struct CollisionRecord {
  Ref<engine::SceneObject> gameObject;
  Ref<BodyCollider<Space>> collider;
  Ref<SyncedTransform<Space>> transform;
  Ref<SyncedRigidBody<Space>> rigidbody;
  /// The other body's velocity less this one's.
  typename Space::Vector relativeVelocity;
  /// None for a trigger, or once the contact has ended.
  std::vector<ContactPoint<Space>> contacts;
};

struct TSCollision : CollisionRecord<Space3D> {
  using Space = Space3D;
};

struct TSCollision2D : CollisionRecord<Space2D> {
  using Space = Space2D;
};

}  // namespace tamrik
