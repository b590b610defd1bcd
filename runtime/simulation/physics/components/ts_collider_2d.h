#pragma once

#include "platform/physics2d/geometry/shape.h"
#include "runtime/simulation/physics/components/body_collider.h"

namespace tamrik {

namespace physics2d {
struct Body;
class World;
}  // namespace physics2d

/// A collider of the 2D world. Its measures are multiplied by the object's scale.
class TSCollider2D : public BodyCollider<Space2D> {
 public:
  Pose ReadPose() const override;
  void WritePose(const Pose& pose) override;
  Motion ReadMotion() const override;
  void WriteMotion(const Motion& motion) override;
  void Push(const Vector& force, std::optional<Vector> point, ForceMode mode) override;
  void Turn(const Spin& torque, ForceMode mode) override;

  /// The manager's.
  int AddBodyTo(physics2d::World& world);

 protected:
  /// Moved by `center`, then scaled.
  std::vector<Vector> Placed(std::vector<Vector> points, Vector scale) const;

 private:
  friend class TSJoint2D;

  virtual physics2d::Shape MakeShape(Vector scale) const = 0;

  void OnJoined() override;
  BodySurface ReadSurface() const override;
  void WriteSurface(const BodySurface& surface) override;

  physics2d::World& World() const;
  physics2d::Body& Body() const;
};

class TSBoxCollider2D final : public TSCollider2D {
 public:
  Vector size{1, 1};

 private:
  physics2d::Shape MakeShape(Vector scale) const override;
};

class TSCircleCollider2D final : public TSCollider2D {
 public:
  fixed::Fixed radius = fixed::Fixed(1) / 2;

 private:
  physics2d::Shape MakeShape(Vector scale) const override;
};

/// The convex hull of its points.
class TSPolygonCollider2D final : public TSCollider2D {
 public:
  std::vector<Vector> points;

 private:
  physics2d::Shape MakeShape(Vector scale) const override;
};

/// A line through its points, for ground and walls.
class TSEdgeCollider2D final : public TSCollider2D {
 public:
  std::vector<Vector> points;
  bool loop = false;

 private:
  physics2d::Shape MakeShape(Vector scale) const override;
};

}  // namespace tamrik
