#pragma once

#include "platform/physics3d/bodies/material.h"
#include "platform/physics3d/bodies/shape.h"

namespace tamrik::physics3d {

/// Flags for the world axes along and about which a body cannot move.
enum Freeze : int {
  FreezeNone = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = 7,
  FreezeRotation = 56,
  FreezeAll = 63,
};

/// All of a body that a clone keeps.
struct BodyState {
  Pose pose;
  Vector3 linearVelocity;

  /// Radians a second.
  Vector3 angularVelocity;

  /// Gathered for the next step, which clears them.
  Vector3 force, torque;

  Shape shape;
  Fixed mass;

  /// Follow from `shape` and `mass`; the inertia is about the body's own axes.
  Fixed inverseMass;
  Vector3 inverseInertia;

  Material material;
  Fixed linearDrag, angularDrag;

  /// What the broad phase knows: a little larger than the body, so that it seldom changes.
  BoundingBox boundingBox;

  /// For how many seconds it has been slow enough to sleep.
  Fixed inactiveTime;

  int freeze = FreezeNone;
  bool affectedByGravity = true;
  bool isTrigger = false;
  bool isStatic = false;
  bool isKinematic = false;
  bool disabled = false;

  /// Awake. A static or kinematic body is so only while it moves or has just been changed.
  bool isActive = true;

  /// Whether forces and contacts move it. Without mass a body acts as a kinematic one.
  bool IsDynamic() const { return !isStatic && !isKinematic && inverseMass != 0; }

  /// Whether the solver moves it.
  bool IsSimulated() const { return IsDynamic() && !disabled; }

  void Wake() {
    isActive = true;
    inactiveTime = 0;
  }

  Vector3 VelocityAt(const Vector3& point) const {
    return linearVelocity + Cross(angularVelocity, point - pose.position);
  }

  /// 1 for each axis that is free and 0 for each that is frozen.
  Vector3 FreeToMove() const { return FreeAxes(freeze); }
  Vector3 FreeToTurn() const { return FreeAxes(freeze >> 3); }

  /// How impulses change the velocities, in world space: not at all unless the body is dynamic, and
  /// not on frozen axes.
  Vector3 LinearResponse() const { return IsDynamic() ? FreeToMove() * inverseMass : Vector3(); }
  Matrix3 AngularResponse() const;

  /// Call after changing `shape` or `mass`.
  void UpdateMassProperties();

 private:
  static Vector3 FreeAxes(int frozen) { return {~frozen & 1, ~frozen >> 1 & 1, ~frozen >> 2 & 1}; }
};

}  // namespace tamrik::physics3d
