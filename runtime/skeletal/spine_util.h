#pragma once

#include "platform/skeleton/components/interface_skeleton.h"
#include "platform/skeleton/components/world_skeleton.h"
#include "runtime/skeletal/composition/body_data.h"
#include "runtime/skeletal/composition/part_filter.h"

namespace tamrik {

/// Changes what a skeleton wears, and what it is made of, from files that arrive at run time. With
/// no shader given, the skeleton component's own is used. A call that fails leaves the skeleton
/// looking as it did.
class SpineUtil {
 public:
  using Skeleton = skeleton::Skeleton;
  using Text = std::shared_ptr<engine::TextAsset>;
  using Texture = std::shared_ptr<render::Texture>;
  using Shader = std::shared_ptr<render::Shader>;
  using Parts = std::vector<SpinePartData>;

  // Re-skinning, in reskinning.cpp. An absent skeleton or an empty JSON text changes nothing.

  /// Adds the JSON's skins to the skeleton's data, unless it has them, and selects `skinName`.
  static void ReplaceSkin(Skeleton* skeleton, const std::string& skinName, const Text& atlas,
                          const Text& skeletonJson, const Texture& texture, const Shader& shader);
  /// Shows a new attachment, read from its JSON object, until a skin is next set. Its image is the
  /// region named after the slot or, failing that, after the attachment.
  static void ReplaceAttachment(Skeleton* skeleton, const std::string& slotName,
                                const std::string& attachmentName, const Text& atlas,
                                const Text& skeletonFile, const Texture& texture,
                                const Shader& shader);
  /// The same for a copy of an attachment that the slot has, with the whole texture as its image.
  static void ReplaceAttachment(Skeleton* skeleton, const std::string& slotName,
                                const std::string& attachmentName, const Texture& texture,
                                const Shader& shader);

  // Composition, in composition/composing.cpp. Each gives the component a new data asset and loops
  // the animation that track 0 must be playing.

  static void ResetRawBody(skeleton::WorldSkeleton& skeletonAnimation, Text rawAtlas,
                           Text rawSkeletJson, Texture rawTexture, const Shader& shader);
  static void UIResetRawBody(skeleton::InterfaceSkeleton& skeleGraphic, Text rawAtlas,
                             Text rawSkeletJson, Texture rawTexture, const Shader& shader);
  static void AddParts2RawBodyEx(skeleton::WorldSkeleton& skeletonAnimation,
                                 const SpineBodyData& bodyData, const Parts& partData,
                                 std::string_view drawOrderJson, const Shader& shader);
  static void UIAddParts2RawBody(skeleton::InterfaceSkeleton& skeleGraphic,
                                 const SpineBodyData& bodyData, const Parts& partData,
                                 std::string_view drawOrderJson, const Shader& shader);

  static void SetPartsFilter(const std::vector<std::string>& currPartNames) {
    currPartFilter.Set(currPartNames);
  }
  static std::vector<std::string> GetCurrPartArray() { return currPartFilter.Fragments(); }

  /// Destroys the two shared materials.
  static void Cleanup();

  static inline PartFilter currPartFilter;
  /// Of all composed skeletons; each is made when first needed, from that call's shader.
  static inline std::shared_ptr<render::Material> DefaultSpineMat, DefaultUISpineMat;

 private:
  static void SetSkinFromFile(Skeleton* skeleton, const std::string& skinName,
                              std::string_view json, const skeleton::Atlas& atlas);
  static void SetAttachmentFromFile(Skeleton* skeleton, const std::string& slotName,
                                    const std::string& attachmentName, std::string_view json,
                                    const skeleton::Atlas& atlas);
  static std::optional<std::string> GetAttachmentJsonData(const Skeleton* skeleton,
                                                          const std::string& slotName,
                                                          const std::string& attachmentName);
};

}  // namespace tamrik
