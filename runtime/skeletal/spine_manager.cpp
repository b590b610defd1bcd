#include "runtime/skeletal/spine_manager.h"

#include <algorithm>

#include "platform/skeleton/components/bone_utility.h"
#include "runtime/skeletal/spine_target.h"

namespace tamrik {
namespace {

using skeleton::InterfaceSkeleton;
using skeleton::SkeletonPlayer;
using skeleton::WorldSkeleton;
using spine_target::Attempt;
using spine_target::FindWorld;
using spine_target::Interface;
using spine_target::Require;
using spine_target::World;
using Target = SpineManager::Target;

render::Renderer& RendererOf(Target spine) { return Require<render::Renderer>(spine, "renderer"); }

std::string SkinFailure(std::string_view skin) { return fmt::format("Skin [{}] Not Exsit", skin); }

void SetData(SkeletonPlayer& player, SpineManager::DataAsset dataAsset) {
  player.skeletonDataAsset = std::move(dataAsset);
  player.Initialize(true);
}

}  // namespace

Vector2 SpineManager::GetSize(Target spine) {
  WorldSkeleton* world = FindWorld(spine);
  return world ? world->GetSkeleton()->GetBounds().Size() : Vector2{};
}

void SpineManager::Alpha(Target spine, float f) {
  if (spine) World(spine).GetSkeleton()->color.a = f;
}

void SpineManager::UIAlpha(Target spine, float f) {
  if (spine) Interface(spine).color = {1, 1, 1, f};
}

void SpineManager::Color(Target spine, tamrik::Color color) {
  if (spine) World(spine).GetSkeleton()->color = color;
}

Color SpineManager::GetSpineColor(Target spine) {
  return spine ? World(spine).GetSkeleton()->color : tamrik::Color();
}

void SpineManager::FlipX(Target spine, bool isFilp) {
  if (spine) World(spine).GetSkeleton()->flipX = isFilp;
}

void SpineManager::FlipY(Target spine, bool isFilp) {
  if (spine) World(spine).GetSkeleton()->flipY = isFilp;
}

void SpineManager::Skin(Target spine, const std::string& skin) {
  Attempt(spine, SkinFailure(skin), [&] {
    WorldSkeleton& world = World(spine);
    world.GetSkeleton()->SetSkin(skin);
    world.initialSkinName = skin;
    world.Initialize(true);
  });
}

std::string SpineManager::UISkin(Target spine, const std::string& skin) {
  Attempt(spine, SkinFailure(skin), [&] { Interface(spine).GetSkeleton()->SetSkin(skin); });
  return spine ? skin : "";
}

std::string SpineManager::SkinName(Target spine) {
  WorldSkeleton* world = FindWorld(spine);
  const auto skin = world ? world->GetSkeleton()->GetSkin() : nullptr;
  return skin ? skin->name : "";
}

void SpineManager::setSkeletonData(Target spine, DataAsset dataAsset) {
  try {
    SetData(World(spine), std::move(dataAsset));
  } catch (const Error& failure) {
    LogInfo("{}", failure.what());
  }
}

void SpineManager::setUISkeletonData(Target spine, DataAsset dataAsset) {
  try {
    if (const auto player = spine ? spine->GetComponent<InterfaceSkeleton>() : nullptr) {
      SetData(*player, std::move(dataAsset));
    }
  } catch (const Error&) {
    // Passed over in silence, as scripts have always had it.
  }
}

void SpineManager::Attach(Target spine, const std::string& bone_name, Target attached) {
  Attempt(spine, fmt::format("Attach {} is Error!", bone_name), [&] {
    const auto utility = spine->GetComponent<skeleton::BoneUtility>();
    if (!utility || !attached) return;
    const auto bones = utility->BoneObjects();
    const auto bone =
        std::ranges::find_if(bones, [&](Target each) { return each && each->Name() == bone_name; });
    if (bone == bones.end()) throw Error("the skeleton has no such bone");
    attached->GetTransform().SetParent(&(*bone)->GetTransform(), false);
  });
}

int SpineManager::getOrder(Target spine) { return spine ? RendererOf(spine).sortingOrder : -1; }

void SpineManager::Order(Target spine, int order) {
  if (spine) RendererOf(spine).sortingOrder = order;
}

void SpineManager::Layer(Target spine, std::string name) {
  if (spine) RendererOf(spine).sortingLayerName = std::move(name);
}

void SpineManager::ChangeMask(engine::SceneObject& spine, float v) {
  RendererOf(&spine).propertyBlock.floats = {{"_ClippingGroup", v}};
}

}  // namespace tamrik
