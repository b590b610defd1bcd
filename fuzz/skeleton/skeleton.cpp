// An input is atlas text, a zero byte and skeleton JSON, or '~' and a patch to the walker of the
// showcase. What is read is posed in every skin and animation, as a game would show it.

#include "platform/skeleton/pose/skeleton.h"

#include <cmath>

#include "fuzz/json_patch.h"
#include "fuzz/target.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/skeleton/animation/animation.h"
#include "platform/skeleton/animation/animation_state.h"
#include "platform/skeleton/reading/atlas_reader.h"
#include "platform/skeleton/reading/skeleton_reader.h"

namespace tamrik::fuzz {
namespace {

using namespace skeleton;

void Show(Skeleton& skeleton) {
  skeleton.UpdateWorldTransform();
  for (int slot = 0; slot < int(skeleton.slots.size()); ++slot) {
    const Attachment* drawn = skeleton.DrawnIn(slot);
    if (!drawn || !drawn->shape) continue;
    std::vector<Vector2> vertices(drawn->shape->vertexCount);
    skeleton.PlaceVertices(slot, vertices);
  }
  skeleton.GetBounds();
}

}  // namespace

void Run(std::string_view input) {
  static const std::string walkerAtlas = ReadFile(SHOWCASE_SKELETONS "/walker.atlas");
  static const std::string walkerJson = ReadFile(SHOWCASE_SKELETONS "/walker.skeleton.json");
  std::string_view atlasText = walkerAtlas, json = input;
  if (!input.starts_with('~')) {
    const size_t split = input.find('\0');
    if (split == input.npos) throw Error("there is no atlas");
    atlasText = input.substr(0, split);
    json = input.substr(split + 1);
  }
  const Atlas atlas = ReadAtlas(atlasText);
  const Json map = ParseJson(PatchedOrWhole(json, walkerJson));
  const SkeletonReader reader(atlas, 0.5f);
  const auto data = reader.ReadSkeletonData(map);
  reader.ReadSkinData(map, *data, "extra");

  const auto skeleton = std::make_shared<Skeleton>(data);
  AnimationState state(skeleton);
  for (const auto& skin : data->skins) {
    skeleton->SetSkin(skin);
    skeleton->SetSlotsToSetupPose();
    Show(*skeleton);
  }
  for (const auto& animation : data->animations) {
    state.SetAnimation(0, animation->name, true);
    for (const float seconds : {0.0f, 0.1f, animation->duration / 2, 1.0f}) state.Advance(seconds);
    Show(*skeleton);
  }
}

}  // namespace tamrik::fuzz
