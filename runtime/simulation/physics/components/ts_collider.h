#pragma once

#include "platform/physics3d/bodies/body.h"
#include "runtime/simulation/physics/components/body_collider.h"

namespace tamrik {

/// A collider of the 3D world. Its measures are multiplied by the object's scale.
class TSCollider : public BodyCollider<Space3D> {
 public:
  /// Null without one.
  std::shared_ptr<physics3d::Body> Body() const;

  Pose ReadPose() const override;
  void WritePose(const Pose& pose) override;
  Motion ReadMotion() const override;
  void WriteMotion(const Motion& motion) override;
  void Push(const Vector& force, std::optional<Vector> point, ForceMode mode) override;
  void Turn(const Spin& torque, ForceMode mode) override;

  // The manager's.
  int AddBodyTo(physics3d::World& world);
  void TurnWith(const physics3d::Body& carrier);

 private:
  virtual physics3d::Shape MakeShape(const Vector& scale) const = 0;

  void OnJoined() override;
  BodySurface ReadSurface() const override;
  void WriteSurface(const BodySurface& surface) override;
  void Place(physics3d::Body& body, const Pose& pose) const;

  /// From the object to the middle of the body, in the body's frame.
  Vector _offset;
  /// Its orientation as its carrier sees it.
  std::optional<fixed::Matrix3> _carriedTurn;
};

class TSBoxCollider final : public TSCollider {
 public:
  Vector size{1, 1, 1};

 private:
  physics3d::Shape MakeShape(const Vector& scale) const override {
    return physics3d::Shape::Box(Scale(size, scale));
  }
};

class TSSphereCollider final : public TSCollider {
 public:
  fixed::Fixed radius = fixed::Fixed(1) / 2;

 private:
  physics3d::Shape MakeShape(const Vector& scale) const override {
    return physics3d::Shape::Sphere(radius * Max(scale.x, Max(scale.y, scale.z)));
  }
};

/// Upright along y.
class TSCapsuleCollider final : public TSCollider {
 public:
  fixed::Fixed radius = fixed::Fixed(1) / 2;
  /// Between the centres of its two caps.
  fixed::Fixed length = 1;

 private:
  physics3d::Shape MakeShape(const Vector& scale) const override {
    return physics3d::Shape::Capsule(radius * Max(scale.x, scale.z), length * scale.y);
  }
};

}  // namespace tamrik
