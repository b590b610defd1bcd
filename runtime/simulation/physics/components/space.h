#pragma once

#include "platform/fixed/quaternion.h"
#include "platform/fixed/vector2.h"
#include "platform/physics3d/bodies/body_state.h"

namespace tamrik {

namespace engine {
class Transform;
}

struct Pose3D {
  bool operator==(const Pose3D&) const = default;

  Pose3D ToWorld(const Pose3D& local) const;
  Pose3D ToLocal(const Pose3D& world) const;
  void ShowOn(engine::Transform& view) const;

  fixed::Vector3 position;
  fixed::Quaternion rotation;
};

struct Pose2D {
  bool operator==(const Pose2D&) const = default;

  Pose2D ToWorld(const Pose2D& local) const;
  Pose2D ToLocal(const Pose2D& world) const;
  /// The view keeps its z.
  void ShowOn(engine::Transform& view) const;

  fixed::Vector2 position;
  /// Degrees about z.
  fixed::Fixed rotation;
};

/// The types in which the 3D components differ from their 2D twins.
struct Space3D {
  using Pose = Pose3D;
  using Vector = fixed::Vector3;
  using Rotation = fixed::Quaternion;
  using Spin = fixed::Vector3;
  using Freeze = physics3d::Freeze;

  static Pose Project(const Pose3D& pose) { return {pose.position, Normalized(pose.rotation)}; }
  static Vector Project(const fixed::Vector3& vector) { return vector; }
};

struct Space2D {
  using Pose = Pose2D;
  using Vector = fixed::Vector2;
  using Rotation = fixed::Fixed;
  using Spin = fixed::Fixed;
  using Freeze = bool;

  static Pose Project(const Pose3D& pose) {
    return {Project(pose.position), ToEulerAngles(Normalized(pose.rotation)).z};
  }
  static Vector Project(const fixed::Vector3& vector) { return {vector.x, vector.y}; }
};

// These two convert each local value and do the sums in fixed point, so that every peer gets the
// same bits from the same template.

/// Where a transform is in the scene, or as seen from one of its ancestors.
Pose3D ScenePose(const engine::Transform& transform, const engine::Transform* ancestor = nullptr);

/// The product of the scales up to the root.
fixed::Vector3 SceneScale(const engine::Transform& transform);

}  // namespace tamrik
