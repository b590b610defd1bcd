#pragma once

#include "platform/physics3d/bodies/material.h"
#include "platform/physics3d/collision/broad_phase.h"
#include "platform/physics3d/collision/manifold.h"

namespace tamrik::physics3d {

/// A point where two bodies touch or are about to, as found at the start of the last step.
struct Contact {
  /// On the surface of each body, in world space and in the body's own.
  Vector3 point1, point2;
  Vector3 localPoint1, localPoint2;

  /// Negative for a gap.
  Fixed penetration;
  Fixed initialPenetration;

  /// What the second body received in the last slice of the last step, along the normal and along
  /// `tangent`. The next step starts from them.
  Fixed normalImpulse, tangentImpulse;
  Vector3 tangent;

  bool isNew = true;
};

/// The lasting contacts of one pair of bodies.
struct Arbiter {
  // Made for every touching pair in every step: set up member by member, not zeroed as a whole.
  Arbiter() {}

  /// By id.
  Pair bodies;

  /// From the first body toward the second.
  Vector3 normal;
  Material material;

  /// One of the bodies is a trigger, so they pass through each other.
  bool isTrigger = false;

  /// Whether they met in the last step, and whether that has been reported.
  bool isTouching = false;
  bool wasReported = false;

  ShortList<Contact, Manifold::capacity> contacts;

  /// Takes the points of `manifold`. Each inherits from the contact of `previous`, if there is one,
  /// that it continues.
  void SetContacts(const Manifold& manifold, const Pose& pose1, const Pose& pose2,
                   const Arbiter* previous);
};

}  // namespace tamrik::physics3d
