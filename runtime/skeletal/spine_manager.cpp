/*
 * Lets callers query, change and play a skeleton through its scene object. Methods with UI in
 * their names work on an interface skeleton, their namesakes without it on a world one. The shared
 * state is the listeners list, filled by RegisterAnimationCallbackV2 and emptied by
 * UnRegisterAnimationCallback, with unique_id tying an item to its skeleton. Failures take
 * different ways: some methods run inside Attempt, some catch the error themselves, and others let
 * it reach the caller.
 */
#include "runtime/skeletal/spine_manager.h"

#include <algorithm>

#include "platform/base/text.h"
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
  // The new data takes effect through this forced rebuild, so it has to follow the assignment.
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
  // Sets red, green and blue to 1 as well, so an earlier tint is lost; Alpha leaves them alone.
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
    // An unknown skin has to fail here, before its name is stored. Initialize then builds the
    // skeleton anew, and needs the stored name to come up in this skin.
    world.GetSkeleton()->SetSkin(skin);
    world.initialSkinName = skin;
    world.Initialize(true);
  });
}

std::string SpineManager::UISkin(Target spine, const std::string& skin) {
  Attempt(spine, SkinFailure(skin), [&] { Interface(spine).GetSkeleton()->SetSkin(skin); });
  // Depends on the spine alone, so the returned name is no proof that the skin was applied.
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
    // Having nothing to attach, or no bone objects to attach to, is no failure; a bone name that
    // is not found is one.
    if (!utility || !attached) return;
    const auto bones = utility->BoneObjects();
    // Null entries are skipped, and of several bones with this name the first is taken.
    const auto bone =
        std::ranges::find_if(bones, [&](Target each) { return each && each->Name() == bone_name; });
    if (bone == bones.end()) throw Error("the skeleton has no such bone");
    attached->GetTransform().SetParent(&(*bone)->GetTransform(), false);
  });
}

// Gives -1 when there is no object, but a renderer may have that order too.
int SpineManager::getOrder(Target spine) { return spine ? RendererOf(spine).sortingOrder : -1; }

void SpineManager::Order(Target spine, int order) {
  if (spine) RendererOf(spine).sortingOrder = order;
}

void SpineManager::Layer(Target spine, std::string name) {
  if (spine) RendererOf(spine).sortingLayerName = std::move(name);
}

void SpineManager::ChangeMask(engine::SceneObject& spine, float v) {
  // Replaces the block's whole set of floats, not just this one.
  RendererOf(&spine).propertyBlock.floats = {{"_ClippingGroup", v}};
}

// How scripts play a skeleton's animations, and hear of their ends and events.

namespace {

constexpr std::string_view speedFailure = "Change Spine Speed is Error";
constexpr std::string_view pauseFailure = "Spine Pause Error!";

// The id is made once and then kept, so that a registration recorded under it can be found later.
const std::string& EnsureId(WorldSkeleton& world) {
  if (world.unique_id.empty()) world.unique_id = NewGuid();
  return world.unique_id;
}

}  // namespace

SpineManager::ListenerItem SpineManager::Listen(Target spine, SkeletonPlayer& player,
                                                EndCallback end_callback,
                                                EventCallback event_callback) {
  // The handlers keep copies of the callbacks and pass the given spine back to them. The same
  // handlers go into the state and into the item, so that UnRegisterAnimationCallback can remove
  // them.
  ListenerItem item;
  item.onComplete = [spine, end_callback](const skeleton::TrackEntry& entry) {
    end_callback(spine, entry.animation->name, 0);
  };
  item.onEvent = [spine, event_callback](const skeleton::TrackEntry& entry,
                                         const skeleton::AnimationEvent& event) {
    event_callback(spine, entry.animation->name, event.stringValue);
  };
  player.GetState()->completed.Add(item.onComplete);
  player.GetState()->eventFired.Add(item.onEvent);
  return item;
}

void SpineManager::RegisterAnimationCallback(Target spine, EndCallback end_callback,
                                             EventCallback event_callback) {
  // The returned item is dropped, so UnRegisterAnimationCallback cannot take this registration
  // back.
  Attempt(spine, "", [&] { Listen(spine, World(spine), end_callback, event_callback); });
}

void SpineManager::UIRegisterAnimationCallback(Target spine, EndCallback end_callback,
                                               EventCallback event_callback) {
  Attempt(spine, "", [&] { Listen(spine, Interface(spine), end_callback, event_callback); });
}

void SpineManager::RegisterAnimationCallbackV2(Target spine, EndCallback end_callback,
                                               EventCallback event_callback) {
  // Nobody can take back the registration of a destroyed skeleton, and the list outlasts games.
  std::erase_if(listeners, [](const ListenerItem& item) { return !item.owner; });
  Attempt(spine, "", [&] {
    const auto world = spine->GetComponent<WorldSkeleton>();
    if (!world) return;
    ListenerItem item = Listen(spine, *world, end_callback, event_callback);
    // The id lets UnRegisterAnimationCallback find the item, while the owner tells the clean-up
    // above when the skeleton is gone.
    item.instanceId = EnsureId(*world);
    item.owner = world;
    listeners.push_back(std::move(item));
  });
}

void SpineManager::UnRegisterAnimationCallback(engine::SceneObject& spine) {
  const auto world = spine.GetComponent<WorldSkeleton>();
  if (!world) return;
  // Finds one item per call, the oldest first, so a skeleton registered twice needs two calls.
  const auto item = std::ranges::find(listeners, world->unique_id, &ListenerItem::instanceId);
  if (item == listeners.end()) return;
  // Without a skeleton there is no state to remove the handlers from, but the item still goes.
  if (world->HasSkeleton()) {
    world->GetState()->completed.Remove(item->onComplete);
    world->GetState()->eventFired.Remove(item->onEvent);
  }
  listeners.erase(item);
}

void SpineManager::Play(Target spine, const std::string& name, bool loop) {
  try {
    // An animation that the data lacks ends the call without a log line.
    if (!spine || !World(spine).GetSkeleton()->data->FindAnimation(name)) return;
    EnsureId(World(spine));
    World(spine).GetState()->SetAnimation(0, name, loop);
  } catch (const Error& failure) {
    LogInfo("{}", failure.what());
    // The spine is not null here, since a null one returns before anything can throw.
    LogInfo("spine:{} hasn't {} animation{}", spine->Name(), name, failure.what());
  }
}

void SpineManager::UIPlay(Target spine, const std::string& name, bool loop) {
  if (!spine) return;
  const auto state = Interface(spine).GetState();
  // Empties the other tracks too, where Play sets only track 0. An error is not caught here and
  // reaches the caller.
  state->ClearTracks();
  state->SetAnimation(0, name, loop);
}

std::string SpineManager::AnimateName(Target spine) {
  WorldSkeleton* world = FindWorld(spine);
  return world ? world->AnimationName() : "";
}

float SpineManager::getAnimationTime(Target spine, const std::string& animationName) {
  float seconds = 0;
  Attempt(spine, speedFailure, [&] {
    SkeletonPlayer* player = spine->GetComponent<WorldSkeleton>().get();
    // The interface skeleton is asked for only if the object has no world skeleton.
    if (!player) player = &Interface(spine);
    const auto animation = player->GetSkeleton()->data->GetAnimation(animationName);
    // At a time scale of 2 an animation of 3 seconds takes 1.5, and at 0.5 it takes 6.
    seconds = animation->duration / player->GetState()->TimeScale();
  });
  return seconds;
}

void SpineManager::Speed(Target spine, float speed) {
  Attempt(spine, speedFailure, [&] { World(spine).GetState()->SetTimeScale(speed); });
}

void SpineManager::UISpeed(Target spine, float speed) {
  Attempt(spine, speedFailure, [&] { Interface(spine).GetState()->SetTimeScale(speed); });
}

void SpineManager::Pause(Target spine) {
  Attempt(spine, pauseFailure, [&] { World(spine).GetState()->SetTimeScale(0); });
}

void SpineManager::Continue(Target spine) {
  // Pause and Speed write the same time scale, so an earlier speed is not kept: after Speed with 2
  // and Pause, this plays at 1.
  Attempt(spine, "Spine Continue Error!", [&] { World(spine).GetState()->SetTimeScale(1); });
}

void SpineManager::Reset(Target spine) {
  if (WorldSkeleton* world = FindWorld(spine)) world->GetState()->ClearTracks();
}

void SpineManager::UIReset(Target spine) {
  Attempt(spine, pauseFailure, [&] { Interface(spine).GetState()->ClearTracks(); });
}

}  // namespace tamrik
