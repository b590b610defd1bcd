/*
 * Fills the skeleton's bones first and then its slots and constraints, which name bones and keep
 * their indices. Bones are also put into an order from the root in which the descendants of each
 * form one unbroken range. Lengths are multiplied by the scale on the way in, so `data.scale` must
 * be set before `ReadRig` is called.
 */
#include "platform/skeleton/reading/rig_reader.h"

namespace tamrik::skeleton {
namespace {

// Only the position is a length and takes the scale. The default for "scaleX" and "scaleY" differs
// by caller: 1 for a bone and 0 for a transform constraint.
BonePose ReadPose(const JsonView& json, float lengthScale, float defaultScale) {
  return {.position = json.Pair("x", "y") * lengthScale,
          .rotation = json["rotation"].Number(0),
          .scale = json.Pair("scaleX", "scaleY", defaultScale),
          .shear = json.Pair("shearX", "shearY")};
}

// Leaves the parent to `ReadBones`, as its name can be looked up only when all bones are in the
// list.
BoneData ReadBone(const JsonView& json, float scale) {
  return {.name = json["name"].Text(),
          .length = json["length"].Number(0) * scale,
          .setup = ReadPose(json, scale, 1),
          .inherit = json["transform"].Choice<Inherit>({"normal", "onlytranslation",
                                                        "norotationorreflection", "noscale",
                                                        "noscaleorreflection"}),
          .needsSkin = json["skin"].Flag(false)};
}

/// Leaves out the bones that no root leads to.
void OrderBonesFromRoot(SkeletonData& data) {
  // Walks the tree depth first with a stack. Take bone 0 with the children 1 and 2, and bone 3
  // below 1: the order becomes 0, 2, 1, 3. The descendants of 0 are then at the positions 1 up to
  // but not including 4, and those of 1 at position 3 alone. These ranges count positions in
  // `bonesFromRoot`, not bone indices.
  std::vector<std::vector<int>> children(data.bones.size());
  std::vector<int> waiting;
  for (int bone = 0; bone < std::ssize(data.bones); ++bone) {
    const int parent = data.bones[bone].parent;
    (parent == notFound ? waiting : children[parent]).push_back(bone);
  }
  while (!waiting.empty()) {
    const int bone = waiting.back();
    waiting.pop_back();
    waiting.insert(waiting.end(), children[bone].begin(), children[bone].end());
    data.bonesFromRoot.push_back(bone);
    // The bone has just been added, so the size is the position after it, where its first
    // descendant will go.
    data.bones[bone].descendantsBegin = static_cast<int>(data.bonesFromRoot.size());
  }
  // Of a bone's children the first was taken last, so its descendants end the bone's own.
  for (auto at = data.bonesFromRoot.rbegin(); at != data.bonesFromRoot.rend(); ++at) {
    // Going backwards meets children before their parent, so the end that is copied from a child
    // is already set.
    const int index = *at;
    BoneData& bone = data.bones[index];
    bone.descendantsEnd = children[index].empty()
                              ? bone.descendantsBegin
                              : data.bones[children[index].front()].descendantsEnd;
  }
}

// A parent may come after its child, as it does when a part's bone has replaced one of a body's.
void ReadBones(const JsonView& list, SkeletonData& data) {
  const std::vector<JsonView> bones = list.Required().Items();
  // All bones are added before any parent is looked up, which lets a parent stand later in the
  // list.
  for (const JsonView& bone : bones) data.bones.push_back(ReadBone(bone, data.scale));
  for (size_t i = 0; i < bones.size(); ++i) {
    // A bone without a parent is skipped here and so stays a root.
    if (const JsonView parent = bones[i]["parent"]) {
      data.bones[i].parent = parent.TextAmong(data.bones, "bone");
    }
  }
  OrderBonesFromRoot(data);
  // Bones in a loop, and those below one, are reached from no root, so the order comes out shorter
  // than the list. If A and B name each other as parent, neither gets into it.
  if (data.bonesFromRoot.size() != bones.size()) list.Fail("has a bone that descends from itself");
}

// The attachment stays a name, since skins are read after the rig. It is empty if the slot shows
// none at setup.
SlotData ReadSlot(const JsonView& json, const SkeletonData& data) {
  return {.name = json["name"].Text(),
          .bone = json["bone"].TextAmong(data.bones, "bone"),
          .color = json["color"].HexColor(),
          .attachmentName = json["attachment"].Text(""),
          .blend = json["blend"].Choice<SlotBlend>({"normal", "additive", "multiply", "screen"})};
}

// The target is required, but the list of bones may be absent, which leaves it empty. `ReadIk`
// refuses that, while `ReadTransform` lets it pass.
ConstraintData ReadConstraint(const JsonView& json, const SkeletonData& data) {
  ConstraintData constraint{.name = json["name"].Text(),
                            .order = json["order"].Integer(0),
                            .needsSkin = json["skin"].Flag(false),
                            .target = json["target"].TextAmong(data.bones, "bone")};
  for (const JsonView& bone : json["bones"].Items()) {
    constraint.bones.push_back(bone.TextAmong(data.bones, "bone"));
  }
  return constraint;
}

IkConstraintData ReadIk(const JsonView& json, const SkeletonData& data) {
  IkConstraintData ik{ReadConstraint(json, data), ReadIkSettings(json, data.scale),
                      json["uniform"].Flag(false)};
  // The parent must be listed first: for a bone 4 with the child 5, the list 4, 5 is accepted and
  // 5, 4 is not. The size is tested first so that both indices exist.
  const bool isLimb = ik.bones.size() == 2 && data.bones[ik.bones[1]].parent == ik.bones[0];
  if (ik.bones.size() != 1 && !isLimb) json["bones"].Fail("must be one bone, or one and its child");
  return ik;
}

TransformConstraintData ReadTransform(const JsonView& json, const SkeletonData& data) {
  return {ReadConstraint(json, data), ReadTransformMix(json), ReadPose(json, data.scale, 0),
          json["local"].Flag(false), json["relative"].Flag(false)};
}

}  // namespace

void ReadRig(const JsonView& document, SkeletonData& data) {
  // Must come first, because slots and constraints look up bones by name and fail on those that
  // are not there yet.
  ReadBones(document["bones"], data);
  for (const JsonView& json : document["slots"].Items()) data.slots.push_back(ReadSlot(json, data));
  for (const JsonView& json : document["ik"].Items())
    data.ikConstraints.push_back(ReadIk(json, data));
  for (const JsonView& json : document["transform"].Items()) {
    data.transformConstraints.push_back(ReadTransform(json, data));
  }
  for (const JsonView& json : document["path"].Items()) {
    // Of a path constraint only the name is read.
    data.pathConstraints.push_back({.name = json["name"].Text()});
  }
}

// Softness is the one length among these and so the one that is scaled. The mix is 1 if left out.
IkSettings ReadIkSettings(const JsonView& json, float scale) {
  return {.mix = json["mix"].Number(1),
          .softness = json["softness"].Number(0) * scale,
          .bendPositive = json["bendPositive"].Flag(true),
          .compress = json["compress"].Flag(false),
          .stretch = json["stretch"].Flag(false)};
}

// A part that is left out counts as 1, whatever the others are.
TransformMix ReadTransformMix(const JsonView& json) {
  return {.rotate = json["rotateMix"].Number(1),
          .translate = json["translateMix"].Number(1),
          .scale = json["scaleMix"].Number(1),
          .shear = json["shearMix"].Number(1)};
}

}  // namespace tamrik::skeleton
