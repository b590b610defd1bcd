#pragma once

#include <vector>

#include "platform/skeleton/data/skeleton_data.h"

namespace tamrik::skeleton {

struct Bone {
  /// What animations set.
  BonePose pose;
  /// `pose` after the constraints.
  BonePose applied;
  /// From the bone into the skeleton, before any flip.
  Affine world;
  /// False for a bone that needs a skin other than the current one.
  bool active = true;
};

/// The bones of one skeleton, in the order of its data, which must outlive this.
class BoneTree {
 public:
  explicit BoneTree(const SkeletonData& data) : _data(data), _bones(data.bones.size()) {}

  Bone& operator[](int bone) { return _bones[bone]; }
  const Bone& operator[](int bone) const { return _bones[bone]; }
  int Count() const { return static_cast<int>(_bones.size()); }
  const BoneData& DataOf(int bone) const { return _data.bones[bone]; }

  /// Places every bone by its `pose`.
  void PlaceAll();

  /// These move a bone, and its descendants with it.
  void SetApplied(int bone, const BonePose& applied);
  void SetWorld(int bone, const Affine& world);

  /// Takes a direction in the terms of the bone's rotation into the skeleton.
  Matrix2 RotationFrame(int bone) const;

 private:
  const Affine& ParentWorld(int bone) const;
  void Place(int bone);
  void PlaceDescendants(int bone);

  const SkeletonData& _data;
  std::vector<Bone> _bones;
};

}  // namespace tamrik::skeleton
