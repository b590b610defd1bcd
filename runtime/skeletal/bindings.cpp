/*
 * Makes the skeleton functions and data records available to Lua scripts under fixed names.
 * `DeclareSkeletalTypes` is the way in and runs three groups: control of playing and looks,
 * re-skinning, and composition of a body with parts. The last group extends the `SpineUtil` type
 * that the second declares, so their order matters. Most entries bind a C++ function or member
 * directly; small adapters stand between where a script may leave out a value, pass one of two
 * types, or give arguments in another order than the C++ record has them.
 */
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
  // Null when the script passed a plain string. Otherwise it points into `drawOrder` itself, so it
  // is good only until that variant is assigned.
  const auto* asset = std::get_if<SpineUtil::Text>(&drawOrder);
  // The asset is read only when there are parts to order, so with no parts its text is never asked
  // for. The string is complete before the assignment destroys the asset held in the variant;
  // `asset` dangles from then on and must not be used below.
  if (asset && !parts.empty()) drawOrder = std::string(TextOf(*asset, "draw order"));
  // Asked for after the assignment, because an asset may just have become a string. It is still
  // null for an asset without parts, and the draw order is then passed as empty text.
  const auto* text = std::get_if<std::string>(&drawOrder);
  // The choice between `*text` and a literal makes a temporary string, which lasts until this call
  // returns; `addParts` must copy what it wants to keep.
  addParts(component, body, parts, text ? *text : "", shader);
}

// Declares the operations that take the scene object first. World and interface skeletons have
// separate entries, so a change to one of a pair, such as `Play` and `UIPlay`, usually calls for a
// look at the other. A description belongs to the entry just before it, so a new entry must not be
// put between the two.
void DeclareControl() {
  // The quoted names are what scripts call, independent of the C++ names beside them. Their
  // spelling, such as the small first letter of `getOrder`, has to stay as it is or existing
  // scripts lose the function.
  Declare<SpineManager>("TamrikFramework.Game.SpineManager")
      .DescribeType(
          "The scripts' control of the skeleton on a scene object, which each operation takes "
          "first. What begins with `UI` addresses its interface skeleton, the rest its world "
          "skeleton. Most do nothing for an absent or destroyed object, and log their failures as "
          "info lines instead of raising them.")
      .Static("GetSize(spine)", &SpineManager::GetSize)
      .Describe("The size of the world skeleton's bounds, in its own units; zero without one.")
      .Static("Alpha(spine, f)", &SpineManager::Alpha)
      .Describe("The skeleton's opacity, from 0 to 1.")
      .Static("UIAlpha(spine, f)", &SpineManager::UIAlpha)
      .Describe("The interface skeleton's opacity; this also drops its tint.")
      .Static("Color(spine, color)", &SpineManager::Color)
      .Describe("Tints the whole skeleton.")
      .Static("GetSpineColor(spine)", &SpineManager::GetSpineColor)
      .Describe("The world skeleton's tint; white for an absent object.")
      .Static("FlipX(spine, isFilp)", &SpineManager::FlipX)
      .Describe("Mirrors it left to right.")
      .Static("FlipY(spine, isFilp)", &SpineManager::FlipY)
      .Describe("Mirrors it top to bottom.")
      .Static("RegisterAnimationCallback(spine, end_callback, event_callback)",
              &SpineManager::RegisterAnimationCallback)
      .Describe(
          "`end_callback(object, animation, 0)` when an animation completes (each time round, if "
          "it loops); `event_callback(object, animation, text)` for each event, with its string "
          "value. They last until the component is initialised again.")
      .Static("UIRegisterAnimationCallback(spine, end_callback, event_callback)",
              &SpineManager::UIRegisterAnimationCallback)
      .Describe("The same for the interface skeleton.")
      .Static("RegisterAnimationCallbackV2(spine, end_callback, event_callback)",
              &SpineManager::RegisterAnimationCallbackV2)
      .Describe("The same, as a registration that `UnRegisterAnimationCallback` can take back.")
      .Static("UnRegisterAnimationCallback(spine)", &SpineManager::UnRegisterAnimationCallback)
      .Describe("Takes back the skeleton's earliest V2 registration.")
      .Static("Play(spine, name, loop)", &SpineManager::Play)
      .Describe(
          "On track 0, in place of what played; an animation that the skeleton lacks is passed "
          "over in silence.")
      .Static("UIPlay(spine, name, loop)", &SpineManager::UIPlay)
      .Describe("On track 0 of the interface skeleton; an animation that it lacks is an error.")
      .Static("AnimateName(spine)", &SpineManager::AnimateName)
      .Describe("The animation on track 0; empty if there is none.")
      .Static("getAnimationTime(spine, animationName)", &SpineManager::getAnimationTime)
      .Describe(
          "Its length in seconds at the present speed; of the interface skeleton if there is no "
          "world skeleton.")
      .Static("Speed(spine, speed)", &SpineManager::Speed)
      .Describe("The animation state's time scale: 1 as made, 0 stands still.")
      .Static("UISpeed(spine, speed)", &SpineManager::UISpeed)
      .Describe("The interface skeleton's time scale.")
      .Static("Pause(spine)", &SpineManager::Pause)
      .Describe("Speed 0.")
      .Static("Continue(spine)", &SpineManager::Continue)
      .Describe("At speed 1, whatever it was before the pause.")
      .Static("Reset(spine)", &SpineManager::Reset)
      .Describe("Clears the animation tracks, leaving the skeleton as it stands.")
      .Static("UIReset(spine)", &SpineManager::UIReset)
      .Describe("Clears the interface skeleton's animation tracks.")
      .Static("Skin(spine, skin)", &SpineManager::Skin)
      .Describe(
          "Initialises the component again with this as its initial skin, which drops its "
          "listeners, colour, flips and speed.")
      .Static("UISkin(spine, skin)", &SpineManager::UISkin)
      .Describe("Sets the interface skeleton's skin; gives its name, or \"\" without an object.")
      .Static("SkinName(spine)", &SpineManager::SkinName)
      .Describe("The world skeleton's skin; \"\" without one.")
      .Static("setSkeletonData(spine, dataAsset)", &SpineManager::setSkeletonData)
      .Describe(
          "Initialises the component again with this data, which drops its listeners, colour, "
          "flips and speed.")
      .Static("setUISkeletonData(spine, dataAsset)", &SpineManager::setUISkeletonData)
      .Describe("The same for the interface skeleton; a failure is passed over in silence.")
      .Static("Attach(spine, bone_name, attached)", &SpineManager::Attach)
      .Describe(
          "Makes `attached` a child of the bone's object, keeping its local pose; without a "
          "`BoneUtility` on the object nothing happens.")
      .Static("getOrder(spine)", &SpineManager::getOrder)
      .Describe("The renderer's `sortingOrder`; -1 without an object.")
      .Static("Order(spine, order)", &SpineManager::Order)
      .Describe("Sets the renderer's `sortingOrder`.")
      .Static("Layer(spine, name)", &SpineManager::Layer)
      .Describe("Sets the renderer's `sortingLayerName`.")
      .Static("ChangeMask(spine, v)", &SpineManager::ChangeMask)
      .Describe("Stores `_ClippingGroup` in the renderer's property block; nothing draws by it.");
}

// Declares `SpineUtil` with the operations that change a skeleton from loaded files, and the
// component for trying them out.
void DeclareReskinning() {
  // `ReplaceAttachment` is overloaded in C++, so its plain address would be ambiguous; each cast
  // names the parameter types of the one that is meant. Scripts see both under one name, with five
  // arguments for a bare texture and seven when an atlas and a skeleton file come with it. A
  // change to either C++ signature must be made in its cast as well.
  Declare<SpineUtil>("Spine.SpineUtil")
      .DescribeType(
          "Changes what a skeleton wears, and what it is made of, from files that arrive at run "
          "time. With no shader given, the component's own is used. A call that fails leaves the "
          "skeleton looking as it did; an absent skeleton or an empty JSON text changes nothing.")
      .Static("ReplaceSkin(skeleton, skinName, atlas, skeletonJson, texture, shader)",
              [](Skeleton* skeleton, std::optional<std::string> skinName, Text atlas, Text json,
                 Texture texture, Shader shader) {
                // A skin name that the script leaves out arrives as an empty optional and is
                // passed on as "", since the function takes a string. The other arguments go
                // through unchanged.
                SpineUtil::ReplaceSkin(skeleton, skinName.value_or(""), atlas, json, texture,
                                       shader);
              })
      .Describe(
          "Adds the JSON's skins to the skeleton's data, unless it has them, and selects "
          "`skinName`.")
      .Static("ReplaceAttachment(skeleton, slotName, attachmentName, texture, shader)",
              static_cast<void (*)(Skeleton*, Name, Name, Texture, Shader)>(
                  SpineUtil::ReplaceAttachment))
      .Describe(
          "Shows a copy of an attachment that the slot has, with the whole texture as its image, "
          "until a skin is next set.")
      .Static(
          "ReplaceAttachment(skeleton, slotName, attachmentName, atlas, skeletonFile, texture, "
          "shader)",
          static_cast<void (*)(Skeleton*, Name, Name, Text, Text, Texture, Shader)>(
              SpineUtil::ReplaceAttachment))
      .Describe(
          "Shows a new attachment, read from its own JSON object, until a skin is next set. Its "
          "image is the region named after the slot or, failing that, after the attachment.");

  // The one description on `skinAtlas` speaks for all six fields, so it has to be kept in step
  // when any of them changes its use.
  Declare<SpineChange, engine::Component>("Spine.SpineChange")
      .DescribeType(
          "Lets a developer try re-skinning on the world skeleton of its object: Q replaces the "
          "attachment \"hat\" of the slot \"hat\", W adds and selects the skin \"test\", and E "
          "selects the skin \"default\".")
      .Field("atlas", &SpineChange::atlas)
      .Field("json", &SpineChange::json)
      .Field("texture", &SpineChange::texture)
      .Field("skinAtlas", &SpineChange::skinAtlas)
      .Describe(
          "The atlas, JSON and texture of the skin \"test\" that W adds; `atlas`, `json` and "
          "`texture` are those of the hat that Q puts on.")
      .Field("skinJson", &SpineChange::skinJson)
      .Field("skinTexture", &SpineChange::skinTexture);
}

// Declares the three file fields that body and part records have in common. It works for any type
// with members of these names, inherited ones included, and returns the open declaration so that
// the caller can add the constructor or factory and further fields.
template <class T>
lua::Declaration<T> DeclareFiles(std::string name) {
  return Declare<T>(std::move(name))
      .Field("resAtlas", &T::resAtlas)
      .Describe("The atlas text, as a text asset.")
      .Field("resTexture", &T::resTexture)
      .Field("resSkeletJson", &T::resSkeletJson)
      .Describe("The skeleton JSON, as a text asset.");
}

// Declares the records that composition takes, then adds the composing functions to `SpineUtil`.
void DeclareComposition() {
  DeclareFiles<SpineBodyData>("Spine.SpineBodyData")
      .Constructor<Text, Text, Texture>("(atlas, skeletonJson, texture)");
  // A part is made by a factory because scripts give the fragments first, while the record holds
  // the files first and the fragments last.
  DeclareFiles<SpinePartData>("Spine.SpinePartData")
      .Factory("(usedParts, atlas, skeletonJson, texture)",
               [](std::vector<std::string> usedParts, Text atlas, Text json, Texture texture) {
                 // The inner braces fill the three file fields and the outer list then takes the
                 // fragments. The files must keep the order atlas, JSON, texture: the first two
                 // have the same type, so swapping them would still compile.
                 return SpinePartData{{atlas, json, texture}, std::move(usedParts)};
               })
      .Field("usedParts", &SpinePartData::usedParts)
      .Describe(
          "Name fragments: the part gives the bones, slots, attachments, regions and timelines "
          "whose names contain one of them.");
  // Scripts get a default-made object; no constructor that takes a JSON text is bound here.
  Declare<MyJosonObject>("Spine.MyJosonObject")
      .DescribeType("The top-level members of a skeleton JSON, each as its JSON text.")
      .Constructor<>()
      .Transient("skeleton", &MyJosonObject::skeleton)
      .Transient("bones", &MyJosonObject::bones)
      .Transient("slots", &MyJosonObject::slots)
      .Transient("ik", &MyJosonObject::ik)
      .Transient("transform", &MyJosonObject::transform)
      .Transient("skins", &MyJosonObject::skins)
      .Transient("animations", &MyJosonObject::animations);

  // Takes no name, because it adds to the type already declared as "Spine.SpineUtil". The two
  // composing functions are bound through `AddParts`, which accepts the draw order in either form;
  // the function to call is a template argument, so each instance is a plain function whose
  // address can be bound. The two reset functions take no draw order and are bound directly.
  lua::Extend<SpineUtil>()
      .StaticField("DefaultSpineMat", &SpineUtil::DefaultSpineMat)
      .Describe("Of all composed world skeletons; made when first needed, from that call's shader.")
      .StaticField("DefaultUISpineMat", &SpineUtil::DefaultUISpineMat)
      .Describe("Of all composed interface skeletons.")
      .StaticProperty("currPartFilter",
                      [] {
                        // Built anew at each read from the current fragments, so changing the
                        // result does not change the filter; that takes `SetPartsFilter`. Only the
                        // keys carry meaning and each value is 1, so a repeated fragment appears
                        // once: "hat", "arm", "hat" gives two entries.
                        std::map<std::string, int> filter;
                        for (const std::string& fragment : SpineUtil::GetCurrPartArray())
                          filter[fragment] = 1;
                        return filter;
                      })
      .Describe("The fragments of `SetPartsFilter`, as the keys of a table.")
      .Static("SetPartsFilter(currPartNames)", &SpineUtil::SetPartsFilter)
      .Describe("The name fragments that composition keeps.")
      .Static("GetCurrPartArray", &SpineUtil::GetCurrPartArray)
      .Describe("The fragments of `SetPartsFilter`, in a table counted from 1.")
      .Static("ResetRawBody(skeletonAnimation, rawAtlas, rawSkeletJson, rawTexture, shader)",
              &SpineUtil::ResetRawBody)
      .Describe(
          "Goes back to the body alone, with a new data asset; the animation that track 0 must be "
          "playing loops. A reset skeleton has no events.")
      .Static("UIResetRawBody(skeleGraphic, rawAtlas, rawSkeletJson, rawTexture, shader)",
              &SpineUtil::UIResetRawBody)
      .Describe("The same for an interface skeleton.")
      .Static("AddParts2RawBodyEx(skeletonAnimation, bodyData, partData, drawOrderJson, shader)",
              &AddParts<skeleton::WorldSkeleton, SpineUtil::AddParts2RawBodyEx>)
      .Describe(
          "Composes the body and its parts into a new data asset for the world skeleton; the draw "
          "order is a JSON object, as a text or a text asset, with a different number for every "
          "slot. An animation must be playing on track 0; a composed skeleton has no events.")
      .Static("UIAddParts2RawBody(skeleGraphic, bodyData, partData, drawOrderJson, shader)",
              &AddParts<skeleton::InterfaceSkeleton, SpineUtil::UIAddParts2RawBody>)
      .Describe("The same for an interface skeleton.")
      .Static("Cleanup", &SpineUtil::Cleanup)
      .Describe("Destroys the two shared materials; the `Exit` component calls it.");
}

}  // namespace

void DeclareSkeletalTypes() {
  DeclareControl();
  DeclareReskinning();
  // Must come after `DeclareReskinning`, which gives `SpineUtil` the declaration that this one
  // extends.
  DeclareComposition();
}

}  // namespace tamrik
