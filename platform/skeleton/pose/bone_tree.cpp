/*
 * Turns bones' applied poses into world transforms, with parents placed before their children.
 * Moving one bone replaces its `applied` and then places its descendants again from their own, so
 * what constraints did to those is kept. `PlaceAll` begins again from `pose` and drops all such
 * changes.
 */
#include "platform/skeleton/pose/bone_tree.h"

#include <cmath>

#include <glm/matrix.hpp>

namespace tamrik::skeleton {
namespace {

Matrix2 TurnTo(Vector2 direction) { return {direction, Vector2(-direction.y, direction.x)}; }

/// The stretch that `axes` cause, in the directions where they cause it, with no turn or mirroring.
Matrix2 StretchOf(const Matrix2& axes) {
  const float width = glm::length(axes[0]);
  // Without this, the division below would blow up for a bone scaled to nothing.
  if (width < 1e-6f) return Matrix2(0);
  const Matrix2 turn = TurnTo(axes[0] / width);
  // The area over the width gives the height, and `abs` drops the mirroring: axes (2, 0) and (0,
  // -3) give 6 / 2 = 3.
  const float height = std::abs(glm::determinant(axes)) / width;
  return turn * Matrix2(width, 0, 0, height) * glm::transpose(turn);
}

/// The axes of a bone that points where its parent's axes take it, but keeps its own size.
Matrix2 UnscaledAxes(const Matrix2& parent, BonePose pose, bool mirrored) {
  Matrix2 frame = TurnTo(Normalized(parent * Direction(pose.rotation)));
  if (mirrored) frame[1] = -frame[1];
  // `frame` already holds the rotation, so leaving it in the pose would turn the bone twice.
  pose.rotation = 0;
  return frame * pose.Axes();
}

}  // namespace

void BoneTree::PlaceAll() {
  for (const int bone : _data.bonesFromRoot) {
    _bones[bone].applied = _bones[bone].pose;
    Place(bone);
  }
}

void BoneTree::SetApplied(int bone, const BonePose& applied) {
  _bones[bone].applied = applied;
  Place(bone);
  PlaceDescendants(bone);
}

void BoneTree::SetWorld(int bone, const Affine& world) {
  // A later constraint may move an ancestor, which places this bone again from `applied`.
  const Affine& parent = ParentWorld(bone);
  // Undoes what `Place` does: takes the parent's part out of the axes and the origin.
  BonePose applied = BonePose::From({Inverse(RotationFrame(bone)) * world.axes,
                                     Inverse(parent.axes) * (world.origin - parent.origin)});
  const Inherit inherit = DataOf(bone).inherit;
  // `Place` ignores the parent's scale for these two, so the scale has to be the one seen in the
  // skeleton, not the one left after dividing by the parent's axes.
  if (inherit == Inherit::NoScale || inherit == Inherit::NoScaleOrReflection) {
    applied.scale = BonePose::From(world).scale;
  }
  _bones[bone].applied = applied;
  _bones[bone].world = world;
  PlaceDescendants(bone);
}

Matrix2 BoneTree::RotationFrame(int bone) const {
  switch (DataOf(bone).inherit) {
    case Inherit::OnlyTranslation:
      return Matrix2(1);
    case Inherit::NoRotationOrReflection:
      return StretchOf(ParentWorld(bone).axes);
    default:
      return ParentWorld(bone).axes;
  }
}

const Affine& BoneTree::ParentWorld(int bone) const {
  static const Affine skeletonItself;
  const int parent = DataOf(bone).parent;
  return parent == notFound ? skeletonItself : _bones[parent].world;
}

void BoneTree::Place(int bone) {
  const Affine& parent = ParentWorld(bone);
  const BonePose& pose = _bones[bone].applied;
  Affine& world = _bones[bone].world;
  // The position goes through the whole parent transform whatever the bone inherits; only the axes
  // differ by case.
  world.origin = parent(pose.position);
  switch (DataOf(bone).inherit) {
    case Inherit::NoScale:
      world.axes = UnscaledAxes(parent.axes, pose, Mirrors(parent.axes));
      break;
    case Inherit::NoScaleOrReflection:
      world.axes = UnscaledAxes(parent.axes, pose, false);
      break;
    default:
      world.axes = RotationFrame(bone) * pose.Axes();
  }
}

void BoneTree::PlaceDescendants(int bone) {
  const BoneData& data = DataOf(bone);
  for (int i = data.descendantsBegin; i < data.descendantsEnd; ++i) Place(_data.bonesFromRoot[i]);
}

}  // namespace tamrik::skeleton
