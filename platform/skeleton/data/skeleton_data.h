#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/data/bone_pose.h"
#include "platform/skeleton/data/named.h"
#include "platform/skeleton/data/skin.h"

namespace tamrik::skeleton {

struct Animation;

/// What a bone takes over from its parent.
enum class Inherit {
  Normal,
  OnlyTranslation,
  NoRotationOrReflection,
  NoScale,
  NoScaleOrReflection
};

enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct BoneData {
  std::string name;
  int parent = notFound;
  float length = 0;
  BonePose setup;
  Inherit inherit = Inherit::Normal;
  bool needsSkin = false;
  /// The part of `SkeletonData::bonesFromRoot` that holds this bone's descendants.
  int descendantsBegin = 0;
  int descendantsEnd = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color;
  /// Empty for none.
  std::string attachmentName;
  SlotBlend blend = SlotBlend::Normal;
};

struct ConstraintData {
  std::string name;
  int order = 0;
  bool needsSkin = false;
  std::vector<int> bones{};
  int target = 0;
};

/// What animations can change in an IK constraint.
struct IkSettings {
  float mix = 1;
  /// How far short of their full reach two bones begin to straighten more slowly.
  float softness = 0;
  bool bendPositive = true;
  bool compress = false;
  bool stretch = false;
};

/// Points one bone, or a bone and its child, at the target.
struct IkConstraintData : ConstraintData {
  IkSettings setup;
  /// Whether compressing and stretching scale y as well as x.
  bool uniform = false;
};

/// How much of each property a transform constraint takes from its target, from 0 to 1.
struct TransformMix {
  float rotate = 1, translate = 1, scale = 1, shear = 1;
};

/// Has bones follow the target.
struct TransformConstraintData : ConstraintData {
  TransformMix setup;
  /// Added to the target's values.
  BonePose offset;
  bool local = false;
  /// Whether the target's values are added to the bone's instead of replacing them.
  bool relative = false;
};

/// An event's defaults, or the values of one key.
struct AnimationEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue{};
};

/// What all skeletons of one kind share. Every index in it has been checked by the reader, and
/// after reading only `skins` grows.
struct SkeletonData {
  /// What the lengths in the JSON were multiplied by.
  float scale = 1;
  std::vector<BoneData> bones;
  /// Each bone directly before its descendants.
  std::vector<int> bonesFromRoot;
  std::vector<SlotData> slots;
  std::vector<IkConstraintData> ikConstraints;
  std::vector<TransformConstraintData> transformConstraints;
  /// Known by name only: they move nothing.
  std::vector<ConstraintData> pathConstraints;
  std::vector<std::shared_ptr<Skin>> skins;
  std::shared_ptr<Skin> defaultSkin;
  std::vector<AnimationEvent> events;
  std::vector<std::shared_ptr<const Animation>> animations;

  /// Null if there is none.
  std::shared_ptr<Skin> FindSkin(std::string_view name) const;
  std::shared_ptr<const Animation> FindAnimation(std::string_view name) const;

  /// These fail if there is none.
  std::shared_ptr<Skin> GetSkin(std::string_view name) const;
  std::shared_ptr<const Animation> GetAnimation(std::string_view name) const;
};

}  // namespace tamrik::skeleton
