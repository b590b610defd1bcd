#include "runtime/skeletal/bindings.h"

#include "platform/lua/declare.h"
#include "runtime/skeletal/composition/my_joson_object.h"
#include "runtime/skeletal/loaded_files.h"
#include "runtime/skeletal/spine_change.h"
#include "runtime/skeletal/spine_manager.h"

namespace tamrik {
namespace {

using lua::Declare;
using Skeleton = SpineUtil::Skeleton;
using Text = const SpineUtil::Text&;
using Texture = const SpineUtil::Texture&;
using Shader = const SpineUtil::Shader&;
using Name = const std::string&;

/// Takes the draw order as a text or as a text asset.
template <class Component, auto addParts>
void AddParts(Component& component, const SpineBodyData& body, const SpineUtil::Parts& parts,
              std::variant<std::string, SpineUtil::Text> drawOrder, Shader shader) {
  const auto* asset = std::get_if<SpineUtil::Text>(&drawOrder);
  if (asset && !parts.empty()) drawOrder = std::string(TextOf(*asset, "draw order"));
  const auto* text = std::get_if<std::string>(&drawOrder);
  addParts(component, body, parts, text ? *text : "", shader);
}

void DeclareControl() {
  Declare<SpineManager>("TamrikFramework.Game.SpineManager")
      .Static("GetSize(spine)", &SpineManager::GetSize)
      .Static("Alpha(spine, f)", &SpineManager::Alpha)
      .Static("UIAlpha(spine, f)", &SpineManager::UIAlpha)
      .Static("Color(spine, color)", &SpineManager::Color)
      .Static("GetSpineColor(spine)", &SpineManager::GetSpineColor)
      .Static("FlipX(spine, isFilp)", &SpineManager::FlipX)
      .Static("FlipY(spine, isFilp)", &SpineManager::FlipY)
      .Static("RegisterAnimationCallback(spine, end_callback, event_callback)",
              &SpineManager::RegisterAnimationCallback)
      .Static("UIRegisterAnimationCallback(spine, end_callback, event_callback)",
              &SpineManager::UIRegisterAnimationCallback)
      .Static("RegisterAnimationCallbackV2(spine, end_callback, event_callback)",
              &SpineManager::RegisterAnimationCallbackV2)
      .Static("UnRegisterAnimationCallback(spine)", &SpineManager::UnRegisterAnimationCallback)
      .Static("Play(spine, name, loop)", &SpineManager::Play)
      .Static("UIPlay(spine, name, loop)", &SpineManager::UIPlay)
      .Static("AnimateName(spine)", &SpineManager::AnimateName)
      .Static("getAnimationTime(spine, animationName)", &SpineManager::getAnimationTime)
      .Static("Speed(spine, speed)", &SpineManager::Speed)
      .Static("UISpeed(spine, speed)", &SpineManager::UISpeed)
      .Static("Pause(spine)", &SpineManager::Pause)
      .Static("Continue(spine)", &SpineManager::Continue)
      .Static("Reset(spine)", &SpineManager::Reset)
      .Static("UIReset(spine)", &SpineManager::UIReset)
      .Static("Skin(spine, skin)", &SpineManager::Skin)
      .Static("UISkin(spine, skin)", &SpineManager::UISkin)
      .Static("SkinName(spine)", &SpineManager::SkinName)
      .Static("setSkeletonData(spine, dataAsset)", &SpineManager::setSkeletonData)
      .Static("setUISkeletonData(spine, dataAsset)", &SpineManager::setUISkeletonData)
      .Static("Attach(spine, bone_name, attached)", &SpineManager::Attach)
      .Static("getOrder(spine)", &SpineManager::getOrder)
      .Static("Order(spine, order)", &SpineManager::Order)
      .Static("Layer(spine, name)", &SpineManager::Layer)
      .Static("ChangeMask(spine, v)", &SpineManager::ChangeMask);
}

void DeclareReskinning() {
  Declare<SpineUtil>("Spine.SpineUtil")
      .Static("ReplaceSkin(skeleton, skinName, atlas, skeletonJson, texture, shader)",
              [](Skeleton* skeleton, std::optional<std::string> skinName, Text atlas, Text json,
                 Texture texture, Shader shader) {
                SpineUtil::ReplaceSkin(skeleton, skinName.value_or(""), atlas, json, texture,
                                       shader);
              })
      .Static("ReplaceAttachment(skeleton, slotName, attachmentName, texture, shader)",
              static_cast<void (*)(Skeleton*, Name, Name, Texture, Shader)>(
                  SpineUtil::ReplaceAttachment))
      .Static(
          "ReplaceAttachment(skeleton, slotName, attachmentName, atlas, skeletonFile, texture, "
          "shader)",
          static_cast<void (*)(Skeleton*, Name, Name, Text, Text, Texture, Shader)>(
              SpineUtil::ReplaceAttachment));

  Declare<SpineChange, engine::Component>("Spine.SpineChange")
      .Field("atlas", &SpineChange::atlas)
      .Field("json", &SpineChange::json)
      .Field("texture", &SpineChange::texture)
      .Field("skinAtlas", &SpineChange::skinAtlas)
      .Field("skinJson", &SpineChange::skinJson)
      .Field("skinTexture", &SpineChange::skinTexture);
}

template <class T>
lua::Declaration<T> DeclareFiles(std::string name) {
  return Declare<T>(std::move(name))
      .Field("resAtlas", &T::resAtlas)
      .Field("resTexture", &T::resTexture)
      .Field("resSkeletJson", &T::resSkeletJson);
}

void DeclareComposition() {
  DeclareFiles<SpineBodyData>("Spine.SpineBodyData")
      .Constructor<Text, Text, Texture>("(atlas, skeletonJson, texture)");
  DeclareFiles<SpinePartData>("Spine.SpinePartData")
      .Factory("(usedParts, atlas, skeletonJson, texture)",
               [](std::vector<std::string> usedParts, Text atlas, Text json, Texture texture) {
                 return SpinePartData{{atlas, json, texture}, std::move(usedParts)};
               })
      .Field("usedParts", &SpinePartData::usedParts);
  Declare<MyJosonObject>("Spine.MyJosonObject")
      .Constructor<>()
      .Transient("skeleton", &MyJosonObject::skeleton)
      .Transient("bones", &MyJosonObject::bones)
      .Transient("slots", &MyJosonObject::slots)
      .Transient("ik", &MyJosonObject::ik)
      .Transient("transform", &MyJosonObject::transform)
      .Transient("skins", &MyJosonObject::skins)
      .Transient("animations", &MyJosonObject::animations);

  lua::Extend<SpineUtil>()
      .StaticField("DefaultSpineMat", &SpineUtil::DefaultSpineMat)
      .StaticField("DefaultUISpineMat", &SpineUtil::DefaultUISpineMat)
      .StaticProperty("currPartFilter",
                      [] {
                        std::map<std::string, int> filter;
                        for (const std::string& fragment : SpineUtil::GetCurrPartArray())
                          filter[fragment] = 1;
                        return filter;
                      })
      .Static("SetPartsFilter(currPartNames)", &SpineUtil::SetPartsFilter)
      .Static("GetCurrPartArray", &SpineUtil::GetCurrPartArray)
      .Static("ResetRawBody(skeletonAnimation, rawAtlas, rawSkeletJson, rawTexture, shader)",
              &SpineUtil::ResetRawBody)
      .Static("UIResetRawBody(skeleGraphic, rawAtlas, rawSkeletJson, rawTexture, shader)",
              &SpineUtil::UIResetRawBody)
      .Static("AddParts2RawBodyEx(skeletonAnimation, bodyData, partData, drawOrderJson, shader)",
              &AddParts<skeleton::WorldSkeleton, SpineUtil::AddParts2RawBodyEx>)
      .Static("UIAddParts2RawBody(skeleGraphic, bodyData, partData, drawOrderJson, shader)",
              &AddParts<skeleton::InterfaceSkeleton, SpineUtil::UIAddParts2RawBody>)
      .Static("Cleanup", &SpineUtil::Cleanup);
}

}  // namespace

void DeclareSkeletalTypes() {
  DeclareControl();
  DeclareReskinning();
  DeclareComposition();
}

}  // namespace tamrik
