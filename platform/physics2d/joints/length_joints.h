#pragma once

#include "platform/physics2d/joints/joint_rows.h"

// The joints that control how far apart two anchors are.
namespace tamrik::physics2d {

/// A rod, or with a frequency a spring.
struct DistanceJoint {
  static DistanceJoint Between(const Body& a, const Body& b, Vector2 pointA, Vector2 pointB);
  void Constrain(JointRows& rows);

  Vector2 anchorA, anchorB;
  Fixed length;
  Fixed frequency{}, dampingRatio{};
  Fixed impulse{};
};

struct RopeJoint {
  /// As long as the points are apart now.
  static RopeJoint Between(const Body& a, const Body& b, Vector2 pointA, Vector2 pointB);
  void Constrain(JointRows& rows);

  Vector2 anchorA{}, anchorB{};
  Fixed maxLength;
  Fixed length{};
  LimitState limitState = LimitState::Inactive;
  Fixed impulse{};
};

/// Free between two lengths. With a frequency, the ends are springs.
struct SliderJoint {
  static SliderJoint Between(const Body& a, const Body& b, Vector2 pointA, Vector2 pointB,
                             Fixed minLength, Fixed maxLength);
  void Constrain(JointRows& rows);

  Vector2 anchorA, anchorB;
  Fixed minLength, maxLength;
  Fixed frequency{}, dampingRatio{};
  Fixed impulse{};
};

/// Each body hangs from a point of the world; length A + ratio * length B stays the same.
struct PulleyJoint {
  static PulleyJoint Between(const Body& a, const Body& b, Vector2 pointA, Vector2 pointB,
                             Vector2 groundA, Vector2 groundB, Fixed ratio);
  void Constrain(JointRows& rows);

  Vector2 anchorA, anchorB;
  Vector2 groundAnchorA, groundAnchorB;
  /// As they were at the start.
  Fixed lengthA, lengthB;
  Fixed ratio = 1;
  Fixed constant;
  Fixed impulse{};
  /// Of the stops that keep each body from being drawn over its pulley.
  Fixed stopImpulseA{}, stopImpulseB{};
};

}  // namespace tamrik::physics2d
