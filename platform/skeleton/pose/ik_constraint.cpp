#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/skeleton/pose/constraints.h"

namespace tamrik::skeleton {
namespace {

constexpr float tiny = 1e-6f;

/// From a bone to the target, in the terms of the bone's rotation.
Vector2 Towards(const BoneTree& bones, int bone, int target) {
  return Inverse(bones.RotationFrame(bone)) *
         (bones[target].world.origin - bones[bone].world.origin);
}

void TurnTowards(BonePose& pose, float rotation, float mix) {
  pose.rotation += ShortestTurn(rotation - pose.rotation) * mix;
}

/// Turns the pose so that the bone's tip lies in the direction `degrees`.
void PointTip(BonePose& pose, float degrees, float mix) {
  TurnTowards(pose, degrees - pose.shear.x + (pose.scale.x < 0 ? 180 : 0), mix);
}

void Lengthen(BonePose& pose, float factor, float mix, bool uniform) {
  const float mixed = std::lerp(1.0f, factor, mix);
  pose.scale *= Vector2(mixed, uniform ? mixed : 1);
}

void AimOneBone(BoneTree& bones, const IkConstraintData& constraint, const IkSettings& settings) {
  const int bone = constraint.bones[0];
  const Vector2 goal = Towards(bones, bone, constraint.target);
  BonePose pose = bones[bone].applied;
  PointTip(pose, AngleOf(goal), settings.mix);

  const float reach = bones.DataOf(bone).length * glm::length(bones[bone].world.axes[0]);
  const float distance =
      glm::distance(bones[constraint.target].world.origin, bones[bone].world.origin);
  if (reach > tiny && (distance < reach ? settings.compress : settings.stretch)) {
    Lengthen(pose, distance / reach, settings.mix, constraint.uniform);
  }
  bones.SetApplied(bone, pose);
}

/// A bone and its child, with the upper one's rotation taken out.
struct Limb {
  /// The upper bone's scale and shear.
  Matrix2 axes;
  /// Where the lower bone starts, and its length, in the upper one.
  Vector2 joint;
  float lowerLength;
  /// 1 or -1: the way the lower bone turns to bend.
  float bendSign;

  float LowerDirection(float bend) const { return AngleOf(joint) + bendSign * bend; }
  Vector2 Tip(float bend) const {
    return axes * (joint + Direction(LowerDirection(bend)) * lowerLength);
  }

  /// The bend, from 0 (straight) to 180 degrees, that brings the tip nearest to this distance.
  float BendFor(float distance) const {
    const float scale = glm::length(axes[0]);
    const bool keepsAngles = std::abs(scale - glm::length(axes[1])) < 1e-4f &&
                             std::abs(glm::dot(axes[0], axes[1])) < 1e-4f;
    return keepsAngles ? BendOfTriangle(distance, scale) : BendBySearch(distance);
  }

  float BendOfTriangle(float distance, float scale) const {
    const float upper = glm::length(joint) * scale;
    const float lower = lowerLength * scale;
    if (upper < tiny || lower < tiny) return 0;
    const float cosine =
        (distance * distance - upper * upper - lower * lower) / (2 * upper * lower);
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
  }

  // Under uneven scale the tip runs along an ellipse, and the law of cosines does not hold.
  float BendBySearch(float distance) const {
    float tooStraight = 0;
    float tooBent = 180;
    for (int step = 0; step < 20; ++step) {
      const float middle = (tooStraight + tooBent) / 2;
      (glm::length(Tip(middle)) > distance ? tooStraight : tooBent) = middle;
    }
    return tooStraight;
  }
};

/// Holds the goal back as it nears the full reach, so that the joint does not snap straight: the
/// last `softness` of the reach is spread over twice that distance, slowing evenly to a stop.
float Soften(float distance, float reach, float softness) {
  const float start = reach - softness;
  if (softness < tiny || distance <= start) return distance;
  const float left = 1 - std::min((distance - start) / (2 * softness), 1.0f);
  return reach - softness * left * left;
}

void BendTwoBones(BoneTree& bones, const IkConstraintData& constraint, const IkSettings& settings) {
  const int upperBone = constraint.bones[0];
  const int lowerBone = constraint.bones[1];
  BonePose upper = bones[upperBone].applied;
  BonePose lower = bones[lowerBone].applied;
  const Matrix2 axes = BonePose{.scale = upper.scale, .shear = upper.shear}.Axes();
  const Limb limb{.axes = axes,
                  .joint = lower.position,
                  .lowerLength = bones.DataOf(lowerBone).length * std::abs(lower.scale.x),
                  .bendSign = settings.bendPositive != Mirrors(axes) ? 1.0f : -1.0f};

  const Vector2 goal = Towards(bones, upperBone, constraint.target);
  const float reach = glm::length(limb.Tip(0));
  const float distance = Soften(glm::length(goal), reach, settings.softness);
  const float bend = limb.BendFor(distance);

  TurnTowards(upper, AngleOf(goal) - AngleOf(limb.Tip(bend)), settings.mix);
  PointTip(lower, limb.LowerDirection(bend), settings.mix);
  if (settings.stretch && reach > tiny && distance > reach) {
    Lengthen(upper, distance / reach, settings.mix, constraint.uniform);
  }
  bones[lowerBone].applied = lower;
  bones.SetApplied(upperBone, upper);
}

}  // namespace

void ApplyIk(BoneTree& bones, const IkConstraintData& constraint, const IkSettings& settings) {
  if (settings.mix == 0) return;
  if (constraint.bones.size() == 1) {
    AimOneBone(bones, constraint, settings);
  } else {
    BendTwoBones(bones, constraint, settings);
  }
}

}  // namespace tamrik::skeleton
