/*
 * Registers the parameter component and its item classes with Lua, so that scripts can read the
 * lists that a template filled. DeclareParameterLists declares the component first; then each
 * DeclareList call declares one item class and extends the component with that list and its
 * look-up. The look-ups go through P::Find and the lists of names through P::Names, so the rules
 * for duplicates and unnamed items are kept there.
 */
#include "runtime/scripting/parameters/bindings.h"

#include "platform/lua/declare.h"
#include "runtime/scripting/parameters/lua_parameter.h"

namespace tamrik {
namespace {

using P = LuaParameter;

/// Declares one of the lists, with its item class and its look-up.
template <class Item>
void DeclareList(P::List<Item> P::*list, const char* listName, const std::string& itemClass,
                 const char* valueName, const std::string& lookUp) {
  // For sprites this makes the class TamrikFramework.Game.SpriteItem with the fields name and
  // sprite.
  lua::Declare<Item>("TamrikFramework.Game." + itemClass)
      .template Constructor<>()
      .Field("name", &Item::name)
      .Field(valueName, &Item::value)
      .Describe("The value that the list's look-up gives for this item's name.");
  lua::Extend<P>()
      .Field(listName, list)
      .Describe(
          "Items of a name and a value, which a template fills; a name may come several times.")
      .Method(lookUp + "(k)",
              [list](P& self, const ParameterName& k) { return P::Find(self.*list, k); })
      .Describe(
          "The value of the first item named `k`; nil if there is none, or if its object is "
          "missing or destroyed, or its curve has no keys. An item without a name is never found.");
}

template <class Item>
auto Appender(P::List<Item> P::*list) {
  // The lambda keeps a pointer to the member, not to one list, so it works for whichever component
  // is passed as self.
  return [list](P& self, lua::Required<Item> item) { (self.*list).push_back(std::move(item)); };
}

}  // namespace

void DeclareParameterLists() {
  // OnDestroy empties the lists but leaves groupName, so on a destroyed component the look-ups
  // find nothing while the group can still be read.
  lua::Declare<P, engine::Component>("TamrikFramework.Game.LuaParameter")
      .DescribeType(
          "Named assets and values that a template fills in, for scripts to look up by name, not "
          "by path. It can still be read once destroyed.")
      .UsableWhenDestroyed()
      .Field("groupName", &P::groupName)
      .Describe("Tells apart the groups of parameters of one object, for the scripts.")
      .Method("getGameObjectNames", [](P& self) { return P::Names(self.gameObjectList); })
      .Describe(
          "The names of `gameObjectList`, in order, duplicates included; an item without a name "
          "gives \"\".")
      .Method("getSpriteNames", [](P& self) { return P::Names(self.spriteList); })
      .Describe("The names of `spriteList`, in order, duplicates included.")
      .Method("setSequenceAsset(item)", Appender(&P::sequenceAssetList))
      .Describe("Appends, so an earlier item of the same name still wins the look-up.")
      .Method("setVector2Asset(item)", Appender(&P::Vector2List))
      .Describe("Appends, so an earlier item of the same name still wins the look-up.")
      .Method("setIntAsset(item)", Appender(&P::Int2List))
      .Describe("Appends, so an earlier item of the same name still wins the look-up.");

  DeclareList(&P::animCurveList, "animCurveList", "AnimCurveItem", "curve", "getCurve");
  // Find stops at the first item with the name: if its object is gone the result is nil, even if a
  // later item of that name has a living one.
  DeclareList(&P::gameObjectList, "gameObjectList", "GameObjectItem", "go", "getGameObject");
  DeclareList(&P::skeletonDataList, "skeletonDataList", "SkeletonDataItem", "asset",
              "getSkeletonData");
  DeclareList(&P::spriteList, "spriteList", "SpriteItem", "sprite", "getSprite");
  DeclareList(&P::texture2DList, "texture2DList", "Texture2DItem", "texture", "getTexture2D");
  DeclareList(&P::audioClipList, "audioClipList", "AudioClipItem", "clip", "getAudioClip");
  // An item whose string is missing gives nil, just like an unknown name.
  DeclareList(&P::stringList, "stringList", "StringItem", "value", "getString");
  DeclareList(&P::videoClipList, "videoClipList", "VideoClipItem", "clip", "getVideoClip");
  DeclareList(&P::textAssetList, "textAssetList", "TextAssetItem", "textAsset", "getTextAsset");
  DeclareList(&P::materialList, "materialList", "MaterialItem", "material", "getMaterial");
  DeclareList(&P::shaderList, "shaderList", "ShaderItem", "shader", "getShader");
  DeclareList(&P::sequenceAssetList, "sequenceAssetList", "SequenceAssetItem", "sequenceAsset",
              "getSequenceAsset");
  DeclareList(&P::Vector2List, "Vector2List", "Vector2Item", "vec", "getVector2Asset");
  // With 3 and then 5 under one name, getIntAsset gives 3. A number has no missing state, so a
  // stored 0 comes back as 0.
  DeclareList(&P::Int2List, "Int2List", "IntItem", "value", "getIntAsset");
}

}  // namespace tamrik
