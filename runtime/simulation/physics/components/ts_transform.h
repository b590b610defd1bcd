#pragma once

#include "runtime/simulation/physics/components/body_collider.h"

namespace tamrik {

/// An object's pose in fixed point, which its engine transform shows at the end of each frame.
///
/// With a body it is the body's pose. Without one it moves with the nearest synchronised transform
/// above it, and rolls back through the state tracker.
template <class Space>
class SyncedTransform final : public engine::Component {
 public:
  using Pose = typename Space::Pose;

  /// The first time, takes the pose from the engine transform, which is not read again.
  void Initialize();

  Pose GetPose() const;
  void SetPose(const Pose& pose);

  typename Space::Vector Position() const { return GetPose().position; }
  typename Space::Rotation Rotation() const { return GetPose().rotation; }
  void SetPosition(const typename Space::Vector& position) { SetPose({position, Rotation()}); }
  void SetRotation(const typename Space::Rotation& rotation) { SetPose({Position(), rotation}); }
  void Translate(const typename Space::Vector& shift) { SetPosition(Position() + shift); }

  /// Moves the engine transform now, if the pose has changed since it was last shown.
  void Show();

  // The collider's.
  void Follow(BodyCollider<Space>& collider);
  void TakeOver(const Pose& pose);

 private:
  /// What it is without a body.
  struct Place {
    Ref<SyncedTransform> parent;
    Pose local;
  };

  void LateUpdate() override { Show(); }
  void OnTransformParentChanged() override;

  std::shared_ptr<BodyCollider<Space>> Body() const;
  std::shared_ptr<SyncedTransform> FindParent() const;
  void Track();

  bool _isInitialized = false;
  Place _place;
  Ref<BodyCollider<Space>> _collider;
  std::optional<Pose> _shown;
  /// `_place` is tracked for as long as this lives.
  std::shared_ptr<const void> _tracking;
};

using TSTransform = SyncedTransform<Space3D>;
using TSTransform2D = SyncedTransform<Space2D>;

}  // namespace tamrik
