/*
 * Reads a whole skeleton, adds skins to one that exists, or builds a single attachment for it, all
 * with the same atlas and scale. A whole skeleton is read in the order of what its sections refer
 * to: the rig, then skins, events and animations. The other two ways look things up in the
 * skeleton they are given, so its rig must already be there.
 */
#include "platform/skeleton/reading/skeleton_reader.h"

#include "platform/skeleton/reading/animation_reader.h"
#include "platform/skeleton/reading/attachment_reader.h"
#include "platform/skeleton/reading/rig_reader.h"
#include "platform/skeleton/reading/skin_reader.h"

namespace tamrik::skeleton {

std::shared_ptr<SkeletonData> SkeletonReader::ReadSkeletonData(const Json& map) const {
  const JsonView document(map, "skeleton");
  auto data = std::make_shared<SkeletonData>();
  // Must be set before `ReadRig`, which takes the scale from the data.
  data->scale = _scale;
  ReadRig(document, *data);

  std::vector<SkinSource> skins;
  for (const JsonView& json : document["skins"].Items())
    skins.push_back({json, json["name"].Text()});
  data->skins = ReadSkins(skins, _atlas, *data, _scale);
  // Looks through the skins just stored, so it has to follow them.
  data->defaultSkin = data->FindSkin("default");

  for (const JsonView& json : document["events"].Members()) {
    // The key of an event is its name; it is the one default set here.
    data->events.push_back(ReadEvent(json, {.name = json.Key()}));
  }
  for (const JsonView& json : document["animations"].Members()) {
    // Comes last, as `ReadAnimation` needs all other sections.
    data->animations.push_back(std::make_shared<Animation>(ReadAnimation(json, *data)));
  }
  return data;
}

bool SkeletonReader::ReadSkinData(const Json& map, SkeletonData& skeletonData,
                                  std::string skinName) const {
  const JsonView list = JsonView(map, "skeleton")["skins"];
  if (skinName.empty() || !list) return false;

  std::vector<SkinSource> sources;
  for (const JsonView& json : list.Items()) {
    // The suffixes add up: "hero" is followed by "hero_1" and "hero_1_2". If the skeleton already
    // has "hero", `sources` stays empty and the name unchanged, so every skin is skipped and the
    // result is still true.
    if (!sources.empty()) skinName += fmt::format("_{}", sources.size());
    if (!skeletonData.FindSkin(skinName)) sources.push_back({json, skinName});
  }
  // Nothing is appended here until all sources have been read.
  for (auto& skin : ReadSkins(sources, _atlas, skeletonData, _scale)) {
    skeletonData.skins.push_back(std::move(skin));
  }
  return true;
}

std::shared_ptr<const Attachment> SkeletonReader::CreateAttachment(
    const Json& map, const Skin* skin, int slotIndex, const std::string& name,
    const std::string& path, const SkeletonData& skeletonData) const {
  const JsonView json(map, "attachment");
  if (!json || !skin || name.empty()) return nullptr;

  const auto findParent = [&](const JsonView& mesh) {
    // A linked mesh without a "skin" looks for its parent in "default". If the skeleton lacks the
    // named skin, `skin` is searched instead, in the same slot.
    const auto named = skeletonData.FindSkin(mesh["skin"].Text("default"));
    return (named ? *named : *skin).GetAttachment(slotIndex, mesh["parent"].Text());
  };
  // `findParent` refers to the arguments of this call, so the reader must not outlive it.
  return AttachmentReader(_atlas, skeletonData, _scale, findParent).Read(json, name, path);
}

}  // namespace tamrik::skeleton
