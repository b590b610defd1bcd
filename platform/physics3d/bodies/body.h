#pragma once

#include <cstdint>

#include "platform/physics3d/bodies/body_state.h"
#include "platform/physics3d/world_object.h"

namespace tamrik::physics3d {

struct MotionState {
  Vector3 position;
  Quaternion orientation;
  Vector3 linearVelocity, angularVelocity;
};

/// A rigid body. Every change wakes it, and with it whatever rests on it.
class Body : public WorldObject {
 public:
  /// Kilograms; a body of mass 0 acts as a kinematic one. Fails for a negative mass.
  Body(const Shape& shape, Fixed mass);

  /// Unique within the process, whichever world the body is in.
  int64_t InstanceId() const { return _instanceId; }

  const BodyState& State() const { return _state; }

  /// For changes that have no setter below: velocities, material, drag, freeze flags and kind.
  BodyState& Edit() {
    _state.Wake();
    return _state;
  }

  /// For the world's own use: wakes nothing.
  BodyState& SimulatedState() { return _state; }

  const Vector3& Position() const { return _state.pose.position; }
  void SetPosition(const Vector3& position) { Edit().pose.position = position; }

  Quaternion Orientation() const { return ToQuaternion(_state.pose.orientation); }
  void SetOrientation(const Quaternion& orientation);

  MotionState Motion() const;
  void SetMotion(const MotionState& motion);

  Vector3 LinearMomentum() const { return _state.linearVelocity * _state.mass; }
  Vector3 AngularMomentum() const;

  Fixed Mass() const { return _state.mass; }
  void SetMass(Fixed mass);

  const Shape& GetShape() const { return _state.shape; }
  void SetShape(const Shape& shape);

  /// Its row in the world's layer matrix. Like the matrix, it is a setting that clones leave alone.
  int Layer() const { return _layer; }
  void SetLayer(int layer);

  /// Forces act throughout the next step, impulses at once. Points are in world space.
  void AddForce(const Vector3& force) { Edit().force += force; }
  void AddForceAt(const Vector3& force, const Vector3& point);
  void AddTorque(const Vector3& torque) { Edit().torque += torque; }
  void ApplyImpulse(const Vector3& impulse);
  void ApplyImpulseAt(const Vector3& impulse, const Vector3& point);
  void ApplyAngularImpulse(const Vector3& impulse);

 private:
  BodyState _state;
  int64_t _instanceId;
  int _layer = 0;
};

}  // namespace tamrik::physics3d
