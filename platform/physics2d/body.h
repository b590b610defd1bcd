#pragma once

#include "platform/physics2d/geometry/sweep.h"

namespace tamrik::physics2d {

enum class BodyType { Static, Kinematic, Dynamic };

/// How hard a body is to move and to turn about its centre of mass. All zero unless it is dynamic.
struct Inertia {
  Fixed inverseMass;
  Fixed inverseMoment;
  Fixed mass;
  Fixed moment;
};

/// A rigid body. Its pose, its type and whether it takes part are changed through the `World`.
struct Body {
  bool IsDynamic() const { return type == BodyType::Dynamic; }
  bool IsActive() const { return isEnabled && !isDisabled; }

  /// Whether a step moves it. A static body is never awake.
  bool IsSimulated() const { return isAwake && IsActive(); }

  void Wake();
  void Sleep();

  /// These wake the body; forces and impulses act only on a dynamic one. Points are in the world,
  /// and a force lasts for the next step.
  void SetVelocity(Vector2 linear, Fixed angular);
  void ApplyForce(Vector2 amount, Vector2 point);
  void ApplyTorque(Fixed amount);
  void ApplyImpulse(Vector2 amount, Vector2 point);
  void ApplyAngularImpulse(Fixed amount);

  /// The inertia it has whenever it is dynamic.
  const Inertia& OwnInertia() const { return IsDynamic() ? inertia : savedInertia; }
  void SetInertia(Fixed mass, Fixed moment);

  /// Scales the moment with it. Fails unless `mass` is positive.
  void SetMass(Fixed mass);

  void SetFixedRotation(bool isFixed);

  // For the solvers.
  void Accelerate(Vector2 gravity, Fixed seconds);
  /// Moves the end of its sweep on by its velocity, and the transform there.
  void Advance(Fixed seconds);
  /// The same, with the transform following as `Shift` has it follow.
  void Drift(Fixed seconds);
  void Push(Vector2 impulse, Fixed angularImpulse) {
    linearVelocity += impulse * inertia.inverseMass;
    angularVelocity += angularImpulse * inertia.inverseMoment;
  }
  /// Moves it as far as `Push` would in one second. The transform follows closely, not exactly.
  void Shift(Vector2 impulse, Fixed angularImpulse);
  /// Brings the transform to the end of the sweep, which has turned by `turn` since the transform
  /// was set: exactly after a large turn, and after a small one closely, without a sine.
  void Follow(Fixed turn);
  void SyncTransform() { transform = sweep.End(); }

  // What the solvers use most comes first, to share a cache line.
  Vector2 linearVelocity;
  Fixed angularVelocity;
  Inertia inertia;
  Sweep sweep;
  Transform transform;

  int id = none;
  BodyType type = BodyType::Static;
  int firstFixture = 0;
  int fixtureCount = 0;

  bool isAwake = false;
  bool isSleepingAllowed = true;
  bool hasFixedRotation = false;
  /// The game's switch.
  bool isEnabled = true;
  /// Destroyed, but kept while a rollback might bring it back.
  bool isDisabled = false;
  /// It is swept against dynamic bodies too, not only against the others.
  bool isBullet = false;
  /// It is never swept, and may pass through thin things.
  bool ignoresSweeps = false;
  bool ignoresGravity = false;

  Vector2 force;
  Fixed torque;
  Fixed gravityScale = 1;
  Fixed linearDamping;
  Fixed angularDamping;
  /// Seconds for which it has been all but still.
  Fixed sleepTime;

  /// As they were when it last stopped being dynamic.
  Inertia savedInertia;
  Sweep savedSweep;
};

}  // namespace tamrik::physics2d
