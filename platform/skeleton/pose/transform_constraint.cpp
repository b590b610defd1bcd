/*
 * Moves bones towards a target's pose, or by it, with a separate mix for each property. The goal
 * is copied once before the loop, so it stays put even if a moved bone carries the target along.
 * Each bone is read and written back either in its parent's terms or in the skeleton's, according
 * to `local`.
 */
#include "platform/skeleton/pose/constraints.h"

namespace tamrik::skeleton {
namespace {

/// The target's values with the constraint's offsets.
BonePose GoalOf(const Bone& target, const TransformConstraintData& constraint) {
  const BonePose& offset = constraint.offset;
  BonePose goal = constraint.local ? target.applied : BonePose::From(target.world);
  const Matrix2 axes = constraint.local ? Matrix2(1) : target.world.axes;
  // In mirrored axes a positive turn runs the other way, so an offset of 30 degrees counts as -30.
  const float turnSign = Mirrors(axes) ? -1 : 1;
  goal.position += axes * offset.position;
  goal.rotation += offset.rotation * turnSign;
  goal.scale += offset.scale;
  goal.shear.y += offset.shear.y * turnSign;
  return goal;
}

void Approach(BonePose& pose, const BonePose& goal, const TransformMix& mix) {
  pose.position += (goal.position - pose.position) * mix.translate;
  pose.rotation += ShortestTurn(goal.rotation - pose.rotation) * mix.rotate;
  pose.scale += (goal.scale - pose.scale) * mix.scale;
  pose.shear.y += ShortestTurn(goal.shear.y - pose.shear.y) * mix.shear;
}

void Add(BonePose& pose, const BonePose& goal, const TransformMix& mix) {
  pose.position += goal.position * mix.translate;
  pose.rotation += goal.rotation * mix.rotate;
  // Scale is a factor, so it multiplies: a goal of 3 at mix 0.5 gives 1 + 2 * 0.5 = 2, and mix 0
  // gives 1, which changes nothing.
  pose.scale *= 1.0f + (goal.scale - 1.0f) * mix.scale;
  pose.shear.y += goal.shear.y * mix.shear;
}

}  // namespace

void ApplyTransform(BoneTree& bones, const TransformConstraintData& constraint,
                    const TransformMix& mix) {
  const BonePose goal = GoalOf(bones[constraint.target], constraint);
  const auto follow = constraint.relative ? Add : Approach;
  for (const int bone : constraint.bones) {
    BonePose pose = constraint.local ? bones[bone].applied : BonePose::From(bones[bone].world);
    follow(pose, goal, mix);
    if (constraint.local) {
      bones.SetApplied(bone, pose);
    } else {
      bones.SetWorld(bone, pose.ToAffine());
    }
  }
}

}  // namespace tamrik::skeleton
