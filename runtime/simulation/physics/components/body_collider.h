#pragma once

#include <optional>

#include "runtime/simulation/physics/components/space.h"
#include "runtime/simulation/physics/components/synced_collider.h"

namespace tamrik {

template <class Space>
class SyncedTransform;
template <class Space>
class SyncedRigidBody;

enum class ForceMode {
  /// Acts throughout the next step.
  Force,
  /// Acts at once.
  Impulse
};

/// How a body moves.
template <class Space>
struct BodyMotion {
  fixed::Fixed mass = 1;
  fixed::Fixed drag{}, angularDrag{};
  bool useGravity = true;
  bool isKinematic = false;
  typename Space::Freeze freeze{};
  typename Space::Vector velocity{};
  /// Radians a second.
  typename Space::Spin angularVelocity{};
};

/// A collider of one of the two worlds, through which the transform and the rigid body of its
/// object reach the body. They keep no copy of its state, so steps and rollbacks cost them nothing.
///
/// The first collider of an object moves as the object's rigid body says. Any other is carried by
/// the nearest such collider on its object or above it, and is static if there is none.
template <class Space>
class BodyCollider : public SyncedCollider {
 public:
  using Pose = typename Space::Pose;
  using Vector = typename Space::Vector;
  using Spin = typename Space::Spin;
  using Motion = BodyMotion<Space>;

  /// Its object's, which gets one if it has none.
  std::shared_ptr<SyncedTransform<Space>> GetSyncedTransform() const;

  /// Null unless a rigid body moves this collider.
  std::shared_ptr<SyncedRigidBody<Space>> GetRigidBody() const;

  // Only while it has a body. The pose is that of the object, and points are in the world.
  virtual Pose ReadPose() const = 0;
  virtual void WritePose(const Pose& pose) = 0;
  virtual Motion ReadMotion() const = 0;
  virtual void WriteMotion(const Motion& motion) = 0;
  virtual void Push(const Vector& force, std::optional<Vector> point, ForceMode mode) = 0;
  virtual void Turn(const Spin& torque, ForceMode mode) = 0;

  /// In the object's own space. Like a shape's measures, it is read when the body is made.
  Vector center;

 protected:
  /// The collider with a body that carries this one, or null.
  std::shared_ptr<BodyCollider> FindCarrier() const;

  /// The pose that the body starts from.
  Pose StartingPose() const;

  void OnJoined() override;
  void OnLeaving() override;

 private:
  bool IsFirst() const;
};

}  // namespace tamrik
