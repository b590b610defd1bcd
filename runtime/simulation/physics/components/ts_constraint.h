#pragma once

#include "platform/engine/scene/component.h"
#include "platform/physics3d/constraints/constraint.h"

namespace tamrik {

class TSCollider;

enum class TSConstraintKind { PointOnPoint, PointOnLine, PointPointDistance, FixedAngle, Spring };

/// What a constraint's settings are, under the names that its snapshot gives them.
struct TSConstraintSettings {
  fixed::Fixed biasFactor = 1;
  fixed::Fixed softness;
  /// Of a rod or a spring, in metres; 0 is as far apart as the anchors are when it is made.
  fixed::Fixed distance;
  physics3d::DistanceBehavior behavior = physics3d::DistanceBehavior::LimitDistance;
  int SpringType = 0;
};

/// Ties the body of its object's first 3D collider to the body of `body2`'s, as the two stand when
/// it is made. A launcher makes it when it adds the object's bodies, if `body2` has its body by
/// then; `Connect` makes it later. From then on the constraint belongs to the world, so that steps,
/// rollbacks and snapshots carry it, and the settings read and write the world's constraint.
class TSConstraint final : public engine::Component {
 public:
  TSConstraintKind kind = TSConstraintKind::PointOnPoint;
  Ref<engine::SceneObject> body2;

  // Read when the constraint is made. The anchors are points of this object and of `body2`, in
  // their own space; the line runs through the first anchor, and is in this object's space.
  fixed::Vector3 localAnchor1, localAnchor2;
  fixed::Vector3 lineNormal{0, 1, 0};

  TSConstraintSettings Settings() const;

  /// Fails, changing nothing, on a negative bias factor, softness or distance.
  void SetSettings(const TSConstraintSettings& settings);

  /// Makes the constraint unless it is in a world already. Fails, making nothing, unless the two
  /// objects have bodies in the same world.
  void Connect();

  /// Whether both objects have their bodies in one world, and none of the two is this one's.
  bool CanConnect() const;
  bool IsConnected() const { return _constraint && _constraint->Space(); }

  /// The last one made, in a world or not; null before the first.
  const std::shared_ptr<physics3d::Constraint>& Constraint() const { return _constraint; }

 private:
  std::shared_ptr<physics3d::Constraint> Made(const TSCollider& first,
                                              const TSCollider& second) const;
  void OnDestroy() override;

  TSConstraintSettings _settings;
  std::shared_ptr<physics3d::Constraint> _constraint;
};

}  // namespace tamrik
