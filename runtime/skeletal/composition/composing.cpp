/*
 * Rebuilds a playing skeleton from a body's files and, when given, from parts merged into it. An
 * entry point picks the Twin for its kind of player and runs a Composition that lives for that one
 * call. The new JSON comes from a BodyDocument; Reload then builds atlas and asset, checks them,
 * and only afterwards puts them into the player and restarts its animation. The JSON and atlas
 * loops share the part filter in SpineUtil, and the materials there live on between calls until
 * Cleanup.
 */
#include <map>

#include "platform/base/log.h"
#include "platform/engine/scene/scene.h"
#include "runtime/skeletal/composition/body_document.h"
#include "runtime/skeletal/loaded_files.h"
#include "runtime/skeletal/spine_util.h"

namespace tamrik {
namespace {

using skeleton::Atlas;
using skeleton::SkeletonDataAsset;
using SharedMaterial = std::shared_ptr<render::Material>;

/// All that tells a world composition from an interface one.
struct Twin {
  // Refers to the material kept in SpineUtil, so one made through a Twin is stored there and found
  // by the next call.
  SharedMaterial& material;
  std::string_view materialName, resetName, addPartsName;
};

const Twin world{SpineUtil::DefaultSpineMat, "DefaultSpineMat", "ResetRawBody", "AddPartWithBone"};
const Twin interface {
  SpineUtil::DefaultUISpineMat, "DefaultUISpineMat", "UIResetRawBody", "UIAddParts2RawBody"
};

Json SkeletonJsonOf(const SpineBodyData& files) {
  return ParseJson(TextOf(files.resSkeletJson, "skeleton JSON"));
}

Atlas AtlasOf(const SpineBodyData& files, const SharedMaterial& material) {
  return skeleton::BuildAtlas(TextOf(files.resAtlas, "atlas"), {files.resTexture}, material);
}

/// A part's region takes the place of the body's region of its name, or else is added.
void AddPart2RawAtlasEx(Atlas& atlas, const SpineUtil::Parts& parts,
                        const SharedMaterial& material) {
  std::map<std::string, size_t> bodyRegions;
  for (const skeleton::AtlasRegion& region : atlas.regions) {
    // The size serves as the region's index, which holds only while no name repeats.
    if (!bodyRegions.emplace(region.name, bodyRegions.size()).second) {
      throw Error("the body's atlas has two regions '{}'", region.name);
    }
  }
  for (const SpinePartData& part : parts) {
    // Set anew for each part, since the JSON loop in AddParts has left the filter at the last one.
    SpineUtil::SetPartsFilter(part.usedParts);
    for (const skeleton::AtlasRegion& region : AtlasOf(part, material).regions) {
      if (!SpineUtil::currPartFilter.IsPartData(region.name)) continue;
      if (const auto found = bodyRegions.find(region.name); found != bodyRegions.end()) {
        // The region keeps its index, so a later part with the same name replaces it again and the
        // last one wins.
        atlas.regions[found->second] = region;
        LogInfo("Replace region:{}", region.name);
      } else {
        atlas.regions.push_back(region);
      }
    }
  }
}

/// One rebuilding of a skeleton component from a body and its parts.
class Composition {
 public:
  Composition(const Twin& twin, skeleton::SkeletonPlayer& player, const SpineUtil::Shader& shader)
      : _twin(twin), _player(player), _shader(shader) {}

  void Reset(const SpineBodyData& body) {
    LogInfo("{} - start...", _twin.resetName);
    Reload(DocumentOf(body), body, {});
    LogInfo("{} - end", _twin.resetName);
  }

  void AddParts(const SpineBodyData& body, const SpineUtil::Parts& parts,
                std::string_view drawOrderJson) {
    LogInfo("{} - start...", _twin.addPartsName);
    // Without parts the draw order is not even parsed, and the log shows the reset's end in place
    // of this method's.
    if (parts.empty()) return Reset(body);
    const Json drawOrder = ParseJson(drawOrderJson);
    BodyDocument document = DocumentOf(body);
    for (const SpinePartData& part : parts) {
      SpineUtil::SetPartsFilter(part.usedParts);
      document.Merge(SkeletonJsonOf(part), SpineUtil::currPartFilter, drawOrder);
    }
    Reload(document, body, parts);
    LogInfo("{} - end", _twin.addPartsName);
  }

 private:
  BodyDocument DocumentOf(const SpineBodyData& body) const {
    if (!_player.skeletonDataAsset) throw Error("the skeleton component has no data asset");
    return {ParseJson(_player.skeletonDataAsset->json), SkeletonJsonOf(body)};
  }

  void Reload(const BodyDocument& document, const SpineBodyData& body,
              const SpineUtil::Parts& parts) {
    // Read up front, as the animation has to be started again on the rebuilt player.
    const std::string animationName = _player.AnimationName();
    if (animationName.empty()) throw Error("the skeleton plays no animation on track 0");
    Atlas atlas = AtlasOf(body, EnsureMaterial());
    if (!parts.empty()) AddPart2RawAtlasEx(atlas, parts, _twin.material);
    const auto asset = std::make_shared<SkeletonDataAsset>(document.Text(), std::move(atlas));
    const auto skin = asset->data->GetSkin(document.FirstSkinName());
    // The result is not needed: an animation that the new data lacks has to fail here, while the
    // player still has its old asset.
    asset->data->GetAnimation(animationName);

    // Nothing has changed so far, and nothing fails from here on.
    const std::shared_ptr<Atlas> sharedAtlas = _player.skeletonDataAsset->atlas;
    *sharedAtlas = std::move(*std::exchange(asset->atlas, sharedAtlas));
    // The atlas object of the old asset now holds the new regions, and the new asset points to it,
    // so whoever holds that atlas sees the change. The asset is replaced only now because the
    // lines above reach the old atlas through it.
    _player.skeletonDataAsset = asset;
    LogMaterial("Before");
    _player.GetMaterial() = _twin.material;
    LogMaterial("After");
    // Skin, pose and animation follow the rebuild, since they belong to the skeleton and state it
    // makes. The skin goes before the setup pose, which takes the slots' attachments from it.
    _player.Initialize(true);
    _player.GetSkeleton()->SetSkin(skin);
    _player.GetSkeleton()->SetSlotsToSetupPose();
    // Starts the animation from its beginning and looped, however it was played before.
    _player.GetState()->SetAnimation(0, animationName, true);
  }

  const SharedMaterial& EnsureMaterial() const {
    // The shader matters only when a material is made. While that one is alive, a later call with
    // another shader gets the same material.
    if (!IsAlive(_twin.material)) {
      _twin.material = NewSkeletonMaterial(_shader, _player.ShaderName());
      LogInfo("Create {}", _twin.materialName);
    }
    return _twin.material;
  }

  void LogMaterial(std::string_view when) const {
    const SharedMaterial& material = _player.GetMaterial();
    LogInfo("{} use custom Material", when);
    LogInfo("material:{}", material && material->shader ? material->shader->Name() : "");
  }

  const Twin& _twin;
  skeleton::SkeletonPlayer& _player;
  const SpineUtil::Shader& _shader;
};

}  // namespace

void SpineUtil::ResetRawBody(skeleton::WorldSkeleton& skeletonAnimation, Text rawAtlas,
                             Text rawSkeletJson, Texture rawTexture, const Shader& shader) {
  Composition(world, skeletonAnimation, shader).Reset({rawAtlas, rawSkeletJson, rawTexture});
}

void SpineUtil::UIResetRawBody(skeleton::InterfaceSkeleton& skeleGraphic, Text rawAtlas,
                               Text rawSkeletJson, Texture rawTexture, const Shader& shader) {
  Composition(interface, skeleGraphic, shader).Reset({rawAtlas, rawSkeletJson, rawTexture});
}

void SpineUtil::AddParts2RawBodyEx(skeleton::WorldSkeleton& skeletonAnimation,
                                   const SpineBodyData& bodyData, const Parts& partData,
                                   std::string_view drawOrderJson, const Shader& shader) {
  Composition(world, skeletonAnimation, shader).AddParts(bodyData, partData, drawOrderJson);
}

void SpineUtil::UIAddParts2RawBody(skeleton::InterfaceSkeleton& skeleGraphic,
                                   const SpineBodyData& bodyData, const Parts& partData,
                                   std::string_view drawOrderJson, const Shader& shader) {
  Composition(interface, skeleGraphic, shader).AddParts(bodyData, partData, drawOrderJson);
}

void SpineUtil::Cleanup() {
  LogInfo("SpineUtil.Cleanup() ...");
  // The list copies the Twins but not the materials they refer to, so the exchange empties
  // SpineUtil's own, and the next Reload makes a new one.
  for (const Twin& twin : {world, interface})
    engine::Destroy(std::exchange(twin.material, nullptr));
}

}  // namespace tamrik
