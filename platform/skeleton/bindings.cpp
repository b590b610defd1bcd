#include "platform/skeleton/bindings.h"

#include "platform/lua/declare.h"
#include "platform/skeleton/assets/skeleton_files.h"
#include "platform/skeleton/components/bone_utility.h"
#include "platform/skeleton/components/interface_skeleton.h"
#include "platform/skeleton/components/world_skeleton.h"

namespace tamrik::skeleton {
namespace {

using lua::Declare;

void DeclareData() {
  Declare<SkeletonDataAsset, Object>("Engine.SkeletonDataAsset")
      .Factory("(json, atlas, textures, scale)",
               [](std::string json, std::string_view atlas,
                  std::vector<std::shared_ptr<render::Texture>> textures, float scale) {
                 return std::make_shared<SkeletonDataAsset>(std::move(json),
                                                            BuildAtlas(atlas, textures), scale);
               })
      .Defaults(SkeletonDataAsset::defaultScale)
      .Transient("json", &SkeletonDataAsset::json)
      .Property("scale", [](SkeletonDataAsset& self) { return self.data->scale; });
  engine::RegisterImporter(std::string(skeletonEnding), ImportSkeleton);

  Declare<Skin>("Engine.Skin").Property("name", &Skin::name);
}

void DeclarePosing() {
  Declare<Skeleton>("Engine.Skeleton")
      .Transient("color", &Skeleton::color)
      .Transient("flipX", &Skeleton::flipX)
      .Transient("flipY", &Skeleton::flipY)
      .Property("bounds", &Skeleton::GetBounds)
      .Property("skin", &Skeleton::GetSkin)
      .Property("customskin", &Skeleton::customskin)
      .Method("SetSkin(name)", [](Skeleton& self, std::string_view name) { self.SetSkin(name); })
      .Method("GetCustomSkin", &Skeleton::GetCustomSkin)
      .Method("RemoveCustomSkin", &Skeleton::RemoveCustomSkin)
      .Method("SetAttachment(slotName, attachmentName)", &Skeleton::SetAttachment)
      .Defaults("")
      .Method("SetBonesToSetupPose", &Skeleton::SetBonesToSetupPose)
      .Method("SetSlotsToSetupPose", &Skeleton::SetSlotsToSetupPose);

  Declare<TrackEntry>("Engine.TrackEntry")
      .Property("trackIndex", &TrackEntry::trackIndex)
      .Property("animationName", [](TrackEntry& self) { return self.animation->name; })
      .Property("loop", &TrackEntry::loop)
      .Property("time", &TrackEntry::time);
  Declare<AnimationEvent>("Engine.SkeletonEvent")
      .Property("name", &AnimationEvent::name)
      .Property("intValue", &AnimationEvent::intValue)
      .Property("floatValue", &AnimationEvent::floatValue)
      .Property("stringValue", &AnimationEvent::stringValue);
  Declare<AnimationState>("Engine.AnimationState")
      .Property("timeScale", &AnimationState::TimeScale, &AnimationState::SetTimeScale)
      .Transient("completed", &AnimationState::completed)
      .Transient("eventFired", &AnimationState::eventFired)
      .Method("SetAnimation(track, name, loop)", &AnimationState::SetAnimation)
      .Method("GetCurrent(track)", &AnimationState::GetCurrent)
      .Method("ClearTrack(track)", &AnimationState::ClearTrack)
      .Method("ClearTracks", &AnimationState::ClearTracks);
}

void DeclareComponents() {
  Declare<SkeletonPlayer>("Engine.SkeletonPlayer")
      .Field("skeletonDataAsset", &SkeletonPlayer::skeletonDataAsset)
      .Field("initialSkinName", &SkeletonPlayer::initialSkinName)
      .Field("startingAnimation", &SkeletonPlayer::startingAnimation)
      .Field("startingLoop", &SkeletonPlayer::startingLoop)
      .Property("skeleton", &SkeletonPlayer::GetSkeleton)
      .Property("state", &SkeletonPlayer::GetState)
      .Method("Initialize(overwrite)", &SkeletonPlayer::Initialize);
  Declare<WorldSkeleton, render::Renderer, SkeletonPlayer>("Engine.WorldSkeleton")
      .Transient("unique_id", &WorldSkeleton::unique_id);
  Declare<InterfaceSkeleton, canvas::Graphic, SkeletonPlayer>("Engine.InterfaceSkeleton");
  Declare<BoneUtility, engine::Component>("Engine.BoneUtility")
      .Property("boneObjects", &BoneUtility::BoneObjects);

  render::Shader::Define(WorldSkeleton::shaderName);
  render::Shader::Define(InterfaceSkeleton::shaderName);
}

}  // namespace

void DeclareTypes() {
  DeclareData();
  DeclarePosing();
  DeclareComponents();
}

}  // namespace tamrik::skeleton
