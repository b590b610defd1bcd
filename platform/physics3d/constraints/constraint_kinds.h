#pragma once

#include <variant>

#include "platform/physics3d/constraints/equation.h"

namespace tamrik::physics3d {

// The state of each kind of constraint. Anchors and directions are in their own body's frame.
// `Between` makes one that holds as the bodies stand, from points and directions in world space.

/// What the kinds that act by forces have in common.
struct Link {
  /// The share of its error that it sets out to undo in one step.
  Fixed biasFactor = 1;

  /// How fast it gives way to a force, in metres (or radians) a second for each newton. With any
  /// softness it is a damped spring of stiffness `biasFactor` / (`softness` * the step).
  Fixed softness;

  /// Of the last slice of the last step, for each row of its equation.
  Vector3 accumulatedImpulse;
};

enum class DistanceBehavior { LimitDistance, LimitMaximumDistance, LimitMinimumDistance };

/// The first body carries the second at an offset, and feels nothing of it. The two do not collide.
struct Hierarchy {
  static Hierarchy Between(const Pose& parent, const Pose& child);

  Vector3 childOffset;
};

/// The bodies keep their orientation to each other.
struct FixedAngle : Link {
  static FixedAngle Between(const Pose& pose1, const Pose& pose2);
  Equation Describe(const Pose& pose1, const Pose& pose2, const Timing& timing, Aim aim) const;

  Matrix3 initialOrientation1, initialOrientation2;
};

/// A point of the second body stays on a line of the first.
struct PointOnLine : Link {
  /// The line runs through `point`. Fails if `direction` is zero.
  static PointOnLine Between(const Pose& pose1, const Pose& pose2, const Vector3& point,
                             const Vector3& direction);
  Equation Describe(const Pose& pose1, const Pose& pose2, const Timing& timing, Aim aim) const;

  Vector3 lineNormal;
  Vector3 localAnchor1, localAnchor2;
};

/// A ball joint.
struct PointOnPoint : Link {
  static PointOnPoint Between(const Pose& pose1, const Pose& pose2, const Vector3& anchor);
  Equation Describe(const Pose& pose1, const Pose& pose2, const Timing& timing, Aim aim) const;

  Vector3 localAnchor1, localAnchor2;
};

/// A rod, a rope or a strut between a point of each body.
struct PointPointDistance : Link {
  static PointPointDistance Between(const Pose& pose1, const Pose& pose2, const Vector3& anchor1,
                                    const Vector3& anchor2);
  Equation Describe(const Pose& pose1, const Pose& pose2, const Timing& timing, Aim aim) const;

  Vector3 localAnchor1, localAnchor2;
  Fixed distance;
  DistanceBehavior behavior = DistanceBehavior::LimitDistance;
};

/// A soft link between the centres of the bodies.
struct Spring : Link {
  static Spring Between(const Pose& pose1, const Pose& pose2);
  Equation Describe(const Pose& pose1, const Pose& pose2, const Timing& timing, Aim aim) const;

  /// The game's own label, for telling the springs of a net or a cloth apart.
  int springType = 0;
  Fixed distance;
  DistanceBehavior behavior = DistanceBehavior::LimitDistance;
};

using ConstraintState =
    std::variant<Hierarchy, FixedAngle, PointOnLine, PointOnPoint, PointPointDistance, Spring>;

}  // namespace tamrik::physics3d
