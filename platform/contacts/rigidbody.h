#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace tamrik::contacts {

template <class Vector>
class World;

/// Moves its object, with the colliders on and below it as one body on the object's layer. The
/// object's origin is the centre of mass. Setting the transform puts the body there.
template <class Vector>
class Rigidbody final : public engine::Component {
 public:
  /// Degrees a second: about each axis in space, about z in the plane.
  using Spin = std::conditional_t<std::same_as<Vector, Vector2>, float, Vector3>;

  bool useGravity = true;
  /// Only its transform moves it. Unlike a collider without a body, it sets off every trigger.
  bool isKinematic = false;

  float Mass() const { return _mass; }
  void SetMass(float mass);
  Vector Velocity() const { return _velocity; }
  void SetVelocity(Vector velocity);
  Spin AngularVelocity() const;
  void SetAngularVelocity(Spin spin);

  /// Acts for the length of one fixed step.
  void AddForce(Vector force);

 private:
  friend class World<Vector>;

  void OnEnable() override;
  void OnDisable() override;

  float _mass = 1;
  Vector3 _velocity{};
  Vector3 _angularVelocity{};
};

}  // namespace tamrik::contacts
