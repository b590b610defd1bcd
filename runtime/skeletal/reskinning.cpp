/*
 * Changes the looks of a live skeleton by giving it a skin or a single attachment, read from files
 * or made from a bare texture. The Replace methods gather JSON text and an atlas, and hand them to
 * the Set methods, which do the work. For a bare texture, the attachment in use is written back to
 * JSON, so that the same reader can build it again on an atlas of one region. A skin is read into
 * the skeleton's data, while a single attachment goes into its custom skin.
 */
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/skeleton/reading/skeleton_reader.h"
#include "runtime/skeletal/loaded_files.h"
#include "runtime/skeletal/spine_util.h"

namespace tamrik {
namespace {

using skeleton::Atlas;
using skeleton::Attachment;
using skeleton::IndexOf;
using skeleton::notFound;
using skeleton::SkeletonReader;

// Makes a new material at each call, with the world skeleton's default shader if none is given.
Atlas OwnAtlas(std::string_view text, const SpineUtil::Texture& texture,
               const SpineUtil::Shader& shader) {
  return skeleton::BuildAtlas(text, {texture},
                              NewSkeletonMaterial(shader, skeleton::WorldSkeleton::shaderName));
}

// An absent skeleton file becomes empty text, at which the Set methods return without a change; an
// absent atlas fails in TextOf instead.
std::string_view TextOrNothing(const SpineUtil::Text& asset) {
  return IsAlive(asset) ? asset->Bytes() : std::string_view();
}

// The one region covers the whole texture: "hat" at 256 by 128 gets xy 0, 0 and size 256, 128. It
// bears the attachment's name, by which SetAttachmentFromFile picks it.
std::string WholeTextureAtlas(const std::string& name, const SpineUtil::Texture& texture) {
  if (!IsAlive(texture)) throw Error("the texture is missing");
  return fmt::format(R"(
{0}.png
size: {1}, {2}
format: RGBA8888
filter: Linear,Linear
repeat: none
{0}
  rotate: false
  xy: 0, 0
  size: {1}, {2}
  orig: {1}, {2}
  offset: 0, 0
  index: -1)",
                     name, texture->Width(), texture->Height());
}

/// With its lengths as they were read, since reading it again applies the data's scale.
Json ToJson(const Attachment& attachment) {
  if (attachment.kind == Attachment::Kind::Region) {
    const auto& [position, scale, rotation, size] = attachment.placement;
    return {{"type", "region"},  {"x", position.x},      {"y", position.y}, {"scaleX", scale.x},
            {"scaleY", scale.y}, {"rotation", rotation}, {"width", size.x}, {"height", size.y}};
  }
  if (attachment.kind != Attachment::Kind::Mesh) return Json::object();

  const skeleton::Shape& shape = *attachment.shape;
  std::vector<float> uvs;
  // The pairs become a flat list: (0, 1), (0.5, 0) gives 0, 1, 0.5, 0.
  for (const Vector2 uv : shape.regionUVs) uvs.insert(uvs.end(), {uv.x, uv.y});
  return {{"type", "mesh"},
          {"uvs", uvs},
          {"vertices", shape.VerticesCache},
          {"triangles", shape.triangles},
          {"hull", shape.hullVertexCount}};
}

}  // namespace

void SpineUtil::ReplaceSkin(Skeleton* skeleton, const std::string& skinName, const Text& atlas,
                            const Text& skeletonJson, const Texture& texture,
                            const Shader& shader) {
  SetSkinFromFile(skeleton, skinName, TextOrNothing(skeletonJson),
                  OwnAtlas(TextOf(atlas, "atlas"), texture, shader));
}

void SpineUtil::ReplaceAttachment(Skeleton* skeleton, const std::string& slotName,
                                  const std::string& attachmentName, const Text& atlas,
                                  const Text& skeletonFile, const Texture& texture,
                                  const Shader& shader) {
  SetAttachmentFromFile(skeleton, slotName, attachmentName, TextOrNothing(skeletonFile),
                        OwnAtlas(TextOf(atlas, "atlas"), texture, shader));
}

void SpineUtil::ReplaceAttachment(Skeleton* skeleton, const std::string& slotName,
                                  const std::string& attachmentName, const Texture& texture,
                                  const Shader& shader) {
  // Keeps the shape and placement of the attachment in use, so that only its texture changes.
  const auto json = GetAttachmentJsonData(skeleton, slotName, attachmentName);
  if (!json) return LogWarning("GetAttachmentJsonData is null.");
  SetAttachmentFromFile(skeleton, slotName, attachmentName, *json,
                        OwnAtlas(WholeTextureAtlas(attachmentName, texture), texture, shader));
}

void SpineUtil::SetSkinFromFile(Skeleton* skeleton, const std::string& skinName,
                                std::string_view json, const Atlas& atlas) {
  if (!skeleton || skinName.empty() || json.empty()) return;
  skeleton::SkeletonData& data = *skeleton->data;
  // The data's own scale makes the new skin's lengths fit the bones that were read with it.
  SkeletonReader(atlas, data.scale).ReadSkinData(ParseJson(json), data, skinName);
  skeleton->SetSkin(skinName);
  // Through the setup pose the slots take up the attachments of the skin just selected.
  skeleton->SetSlotsToSetupPose();
}

void SpineUtil::SetAttachmentFromFile(Skeleton* skeleton, const std::string& slotName,
                                      const std::string& attachmentName, std::string_view json,
                                      const Atlas& atlas) {
  if (!skeleton || json.empty()) return;
  skeleton::Skin& customSkin = *skeleton->GetCustomSkin();
  const skeleton::SkeletonData& data = *skeleton->data;
  const int slot = IndexOf(data.slots, slotName);
  if (slot == notFound) return;

  // A region named after the slot is preferred. For the slot "hat" and the attachment "hat_red",
  // an atlas with "hat" gives that one; otherwise "hat_red" is used.
  const auto& region = IndexOf(atlas.regions, slotName) != notFound ? slotName : attachmentName;
  auto attachment =
      SkeletonReader(atlas, data.scale)
          .CreateAttachment(ParseJson(json), &customSkin, slot, attachmentName, region, data);
  if (!attachment) return;
  // Has to come before the call below, which finds the attachment by its name.
  customSkin.SetAttachment(slot, attachmentName, std::move(attachment));
  skeleton->SetAttachment(slotName, attachmentName);
}

std::optional<std::string> SpineUtil::GetAttachmentJsonData(const Skeleton* skeleton,
                                                            const std::string& slotName,
                                                            const std::string& attachmentName) {
  if (!skeleton) return std::nullopt;
  const int slot = IndexOf(skeleton->data->slots, slotName);
  // Falls back on an attachment named like the slot; the first one found is written out.
  for (const std::string& name : {attachmentName, slotName}) {
    if (const auto found = skeleton->GetAttachment(slot, name)) return WriteJson(ToJson(*found));
  }
  return std::nullopt;
}

}  // namespace tamrik
