/*
 * Provides the small test skeleton that the animation tests share, as an atlas and a JSON
 * description with round numbers. ReadArm patches the JSON and reads it, Arm builds a skeleton
 * from it together with an animation state, and the At matcher compares points. Tests pass a patch
 * with just the parts they care about.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/skeleton/animation/animation_state.h"
#include "platform/skeleton/pose/skeleton.h"
#include "platform/skeleton/reading/atlas_reader.h"
#include "platform/skeleton/reading/skeleton_reader.h"

namespace tamrik::skeleton {

/// "turned" is 40 by 20 pixels, trimmed to 30 by 10 and packed on its side.
constexpr const char* armAtlas = R"(
arm.png
size: 100, 50
format: RGBA8888
plain
  rotate: false
  xy: 0, 0
  size: 20, 10
  orig: 20, 10
  offset: 0, 0
turned
  rotate: true
  xy: 50, 10
  size: 30, 10
  orig: 40, 20
  offset: 4, 2
)";

/// Two bones of 30 and 40 along x from (10, 0), a hand at their end, and a free bone at (60, 0).
constexpr const char* armJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "x": 10, "length": 30},
    {"name": "lower", "parent": "upper", "x": 30, "length": 40},
    {"name": "hand", "parent": "lower", "x": 40},
    {"name": "goal", "parent": "root", "x": 60}],
  "slots": [
    {"name": "glove", "bone": "hand", "attachment": "plain"},
    {"name": "sleeve", "bone": "upper", "attachment": "sleeve"},
    {"name": "flag", "bone": "goal", "attachment": "flag"}],
  "skins": [{"name": "default", "attachments": {
    "glove": {"plain": {"x": 5, "width": 20, "height": 10}, "turned": {"width": 40, "height": 20}},
    "sleeve": {"sleeve": {"type": "mesh", "path": "plain", "hull": 3,
      "uvs": [0, 0, 0.5, 1, 1, 0], "triangles": [0, 1, 2],
      "vertices": [1, 1,0,0,1,  2, 1,30,-4,0.25, 2,0,-4,0.75,  1, 2,40,0,1]}},
    "flag": {"flag": {"type": "mesh", "path": "turned",
      "uvs": [0.1, 0.4, 0.85, 0.4, 0.1, 0.9], "triangles": [0, 1, 2], "vertices": [0,0, 8,0, 0,6]}}}}],
  "events": {"step": {"string": "left"}},
  "animations": {"move": {}}
})";

/// The arm, with a JSON merge patch applied.
inline std::shared_ptr<SkeletonData> ReadArm(std::string_view patch = "{}", float scale = 1) {
  Json json = ParseJson(armJson);
  // Objects are merged member by member, a null removes a member, and an array replaces the old
  // one whole. So a patch can add animations beside the existing ones, but to change one bone it
  // must repeat the whole list. A null inside an array is kept, which lets an attachment key say
  // that nothing is shown.
  json.merge_patch(ParseJson(patch));
  return SkeletonReader(ReadAtlas(armAtlas), scale).ReadSkeletonData(json);
}

/// The arm, playing "move".
struct Arm {
  explicit Arm(std::string_view patch = "{}", float scale = 1)
      : skeleton(std::make_shared<Skeleton>(ReadArm(patch, scale))), state(skeleton) {
    // Without a patch "move" has no keys, so the arm keeps its setup pose. It runs on track 0 and
    // does not loop; a test that wants a loop sets it again.
    state.SetAnimation(0, "move", false);
  }

  // Looks the bone up by name and gives its transform, whose origin can be compared with At.
  Affine Bone(std::string_view name) const {
    return skeleton->BoneTransform(skeleton->BoneIndex(name));
  }

  // Gives the vertices of the mesh in a slot as the current pose places them, with bone weights
  // and deforms applied. The slot must be showing an attachment with a shape, since its vertex
  // count sets the size of the buffer.
  std::vector<Vector2> Vertices(std::string_view slotName) const {
    const int slot = skeleton->SlotIndex(slotName);
    std::vector<Vector2> vertices(skeleton->slots[slot].Shown()->shape->vertexCount);
    skeleton->PlaceVertices(slot, vertices);
    return vertices;
  }

  // Declared before state because members are built in this order and state is built from the
  // skeleton.
  std::shared_ptr<Skeleton> skeleton;
  AnimationState state;
};

MATCHER_P2(At, x, y, "") {
  *result_listener << "which is (" << arg.x << ", " << arg.y << ")";
  // The limit is on the distance between the points, so errors in x and y count together. It
  // leaves room for rounding in float arithmetic.
  return glm::distance(arg, Vector2(x, y)) < 2e-3f;
}

}  // namespace tamrik::skeleton
