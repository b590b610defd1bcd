/*
 * Gives Lua scripts the skeleton types in three groups: the data and its skins, the posed figure
 * with its animation state, and the components that own and draw them. Declarations tie a script
 * name to a C++ member or a small lambda, so the behaviour stays in the classes. From a component,
 * a script reaches the posing types through `skeleton` and `state`. The importer and the two
 * shaders are registered along the way, under the constants that the loading and drawing code uses
 * too.
 */
#include "platform/skeleton/bindings.h"

#include "platform/lua/declare.h"
#include "platform/skeleton/assets/skeleton_files.h"
#include "platform/skeleton/components/bone_utility.h"
#include "platform/skeleton/components/interface_skeleton.h"
#include "platform/skeleton/components/world_skeleton.h"

namespace tamrik::skeleton {
namespace {

using lua::Declare;

// An asset can come about in two ways: from the texts and textures that a script passes to the
// factory, or by loading a file through the importer.
void DeclareData() {
  // `scale` is read through `data`, since the asset itself keeps none.
  Declare<SkeletonDataAsset, Object>("Engine.SkeletonDataAsset")
      .DescribeType(
          "A skeleton's JSON, read against an atlas: what loading \"hero.skeleton.json\" gives, "
          "with \"hero.atlas\" and its pictures in the same folder.")
      .Factory("(json, atlas, textures, scale)",
               [](std::string json, std::string_view atlas,
                  std::vector<std::shared_ptr<render::Texture>> textures, float scale) {
                 // Textures go to the pages by position here, while `ImportSkeleton` finds them by
                 // page name. No material is passed, so normal slots take the blend of the
                 // component that draws them.
                 return std::make_shared<SkeletonDataAsset>(std::move(json),
                                                            BuildAtlas(atlas, textures), scale);
               })
      .Defaults(SkeletonDataAsset::defaultScale)
      .Describe(
          "Reads the JSON at once against the atlas text, whose pages are `textures` in order; a "
          "faulty file is an error. `scale` is world units to a pixel of the JSON, 0.01 by "
          "default.")
      .Transient("json", &SkeletonDataAsset::json)
      .Describe("The JSON text it was read from.")
      .Property("scale", [](SkeletonDataAsset& self) { return self.data->scale; })
      .Describe("World units to a pixel of the JSON: 0.01, 100 pixels to a unit, by default.");
  // `ImportSkeleton` cuts the length of this same constant off the path, so the two must stay in
  // step.
  engine::RegisterImporter(std::string(skeletonEnding), ImportSkeleton);

  Declare<Skin>("Engine.Skin").Property("name", &Skin::name);
}

// A `SkeletonPlayer` makes the skeleton and its state as a pair. `Initialize(true)` replaces both,
// and the clock no longer advances the old state.
void DeclarePosing() {
  // `SetSkin` goes through a lambda that fixes its argument to a name;
  // `SkeletonPlayer::Initialize` passes the skin it has found instead.
  Declare<Skeleton>("Engine.Skeleton")
      .DescribeType(
          "One posed figure. It starts in the setup pose, with no skin but the data's default one.")
      .Transient("color", &Skeleton::color)
      .Describe("Tints the whole figure.")
      .Transient("flipX", &Skeleton::flipX)
      .Describe("Mirrors it left to right.")
      .Transient("flipY", &Skeleton::flipY)
      .Describe("Mirrors it top to bottom.")
      .Property("bounds", &Skeleton::GetBounds)
      .Describe("Around all that is drawn, in the skeleton's own units.")
      .Property("skin", &Skeleton::GetSkin)
      .Property("customskin", &Skeleton::customskin)
      .Describe(
          "This skeleton's own attachments, which stand in for those of its skins; nil until "
          "needed.")
      .Method("SetSkin(name)", [](Skeleton& self, std::string_view name) { self.SetSkin(name); })
      .Describe(
          "Fails, changing nothing, if the data has no such skin. Slots that show an attachment of "
          "the old skin change to the new skin's attachment of that name.")
      .Method("GetCustomSkin", &Skeleton::GetCustomSkin)
      .Describe("Makes the custom skin if there is none.")
      .Method("RemoveCustomSkin", &Skeleton::RemoveCustomSkin)
      .Describe("Slots that show one of its attachments go back to what that one stood in for.")
      .Method("SetAttachment(slotName, attachmentName)", &Skeleton::SetAttachment)
      .Defaults("")
      .Describe(
          "From the custom skin, else the current one, else the default one. An empty name empties "
          "the slot; an unknown slot or attachment is an error.")
      .Method("SetBonesToSetupPose", &Skeleton::SetBonesToSetupPose)
      .Describe("The bones as the data sets them up, until the animation next poses them.")
      .Method("SetSlotsToSetupPose", &Skeleton::SetSlotsToSetupPose)
      .Describe("The slots' attachments, colours and order as the data sets them up.");

  // `animationName` reads through the entry's animation, so an entry needs one for as long as
  // scripts can reach it.
  Declare<TrackEntry>("Engine.TrackEntry")
      .DescribeType("An animation that is playing on a track.")
      .Property("trackIndex", &TrackEntry::trackIndex)
      .Describe("From 0; a higher track wins where two key the same property.")
      .Property("animationName", [](TrackEntry& self) { return self.animation->name; })
      .Property("loop", &TrackEntry::loop)
      .Property("time", &TrackEntry::time)
      .Describe("Seconds into the animation.");
  // Scripts know `AnimationEvent` as `SkeletonEvent`. The description of `eventFired` below uses
  // that name, so the two change together.
  Declare<AnimationEvent>("Engine.SkeletonEvent")
      .DescribeType("An event that an animation fires at its time, with the values its key gives.")
      .Property("name", &AnimationEvent::name)
      .Property("intValue", &AnimationEvent::intValue)
      .Property("floatValue", &AnimationEvent::floatValue)
      .Property("stringValue", &AnimationEvent::stringValue);
  // Time reaches a component's state from the clock in `SkeletonPlayer`, which passes
  // `Time::Delta()` to `Advance` while the component runs.
  Declare<AnimationState>("Engine.AnimationState")
      .DescribeType(
          "Plays animations on one skeleton, by game time; where two tracks key the same property, "
          "the higher one wins.")
      .Property("timeScale", &AnimationState::TimeScale, &AnimationState::SetTimeScale)
      .Describe("1 by default; below 0 animations run backwards, and tell the listeners nothing.")
      .Transient("completed", &AnimationState::completed)
      .Describe(
          "Raised with the track entry when an animation has reached its end; a looping one does "
          "so each time round.")
      .Transient("eventFired", &AnimationState::eventFired)
      .Describe("Raised with the track entry and the `SkeletonEvent` that an animation fires.")
      .Method("SetAnimation(track, name, loop)", &AnimationState::SetAnimation)
      .Describe(
          "Starts the animation in place of what the track played, whose properties go back to the "
          "setup pose; an unknown animation is an error and changes nothing. Tracks count from 0.")
      .Method("GetCurrent(track)", &AnimationState::GetCurrent)
      .Describe("Nil for an empty track.")
      .Method("ClearTrack(track)", &AnimationState::ClearTrack)
      .Describe("Leaves the skeleton as it stands.")
      .Method("ClearTracks", &AnimationState::ClearTracks)
      .Describe("Leaves the skeleton as it stands.");
}

// The player is declared once and listed as a second base of both skeleton components, as in C++,
// so its fields and methods are written a single time.
void DeclareComponents() {
  // The fields are what `Initialize` starts from, so a change shows only when a skeleton is next
  // made. Setting `startingAnimation` to "run" on a component that already has a skeleton does
  // nothing until the skeleton is made anew, as by `Initialize(true)`.
  Declare<SkeletonPlayer>("Engine.SkeletonPlayer")
      .DescribeType(
          "What the world and interface skeletons have in common: a skeleton made from a data "
          "asset, animated by game time while the component runs.")
      .Field("skeletonDataAsset", &SkeletonPlayer::skeletonDataAsset)
      .Field("initialSkinName", &SkeletonPlayer::initialSkinName)
      .Describe("Worn from the start; empty for the default skin.")
      .Field("startingAnimation", &SkeletonPlayer::startingAnimation)
      .Describe("Played on track 0 from the start; empty for none.")
      .Field("startingLoop", &SkeletonPlayer::startingLoop)
      .Property("skeleton", &SkeletonPlayer::GetSkeleton)
      .Describe("Made when first needed; without a data asset it is an error.")
      .Property("state", &SkeletonPlayer::GetState)
      .Describe("Made when first needed; without a data asset it is an error.")
      .Method("Initialize(overwrite)", &SkeletonPlayer::Initialize)
      .Describe(
          "Makes the skeleton and its animation state; with `overwrite`, even if there are some, "
          "whose successors have none of their colour, flips, tracks or listeners.");
  // Its `UnitScale` is 1, so the data's scale alone sets the size: 200 pixels of the JSON at 0.01
  // are 2 units.
  Declare<WorldSkeleton, render::Renderer, SkeletonPlayer>("Engine.WorldSkeleton")
      .DescribeType(
          "A skeleton that cameras see, in its object's x-y plane; it is its object's renderer.")
      .Transient("unique_id", &WorldSkeleton::unique_id)
      .Describe("For the scripts' helpers to tell skeletons apart by; empty until they need it.");
  // 50 pixels of the JSON become 0.5 at the default scale of 0.01, and `UnitScale`, which is 1 /
  // 0.01, makes that 50 canvas units again. An asset read at 0.02 comes out twice as large, at
  // 100.
  Declare<InterfaceSkeleton, canvas::Graphic, SkeletonPlayer>("Engine.InterfaceSkeleton")
      .DescribeType(
          "A skeleton that a canvas draws, with its origin at the rectangle's pivot; at the "
          "default scale a pixel of the JSON is a unit of the canvas.");
  // Reading `boneObjects` runs `Follow` first, so with a skeleton to follow, a script gets bound
  // children even before the first late update.
  Declare<BoneUtility, engine::Component>("Engine.BoneUtility")
      .DescribeType(
          "Has a child object follow each bone of the skeleton on its object: the child of the "
          "bone's name, which it makes if there is none.")
      .Property("boneObjects", &BoneUtility::BoneObjects)
      .Describe("In the order of the bones.");

  // `Initialize` looks these names up with `Shader::Find` when a component has no material, so
  // they are defined before such a component is first enabled.
  render::Shader::Define(WorldSkeleton::shaderName);
  render::Shader::Define(InterfaceSkeleton::shaderName);
}

}  // namespace

// Call this before scripts use the types or skeleton files are loaded, since it registers the
// types, the importer and the shaders that these rely on.
void DeclareTypes() {
  DeclareData();
  DeclarePosing();
  DeclareComponents();
}

}  // namespace tamrik::skeleton
