#pragma once

#include <optional>

#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/assets/opaque_assets.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/skeleton/assets/skeleton_data_asset.h"
#include "platform/sound/audio_clip.h"

namespace tamrik {

using ParameterName = std::optional<std::string>;

/// Scripts know `value` under a name that depends on its kind.
template <class Value>
struct ParameterItem {
  ParameterName name;
  Value value{};
};

using AnimCurveItem = ParameterItem<std::shared_ptr<engine::AnimationCurve>>;
using GameObjectItem = ParameterItem<Ref<engine::SceneObject>>;
using SkeletonDataItem = ParameterItem<std::shared_ptr<skeleton::SkeletonDataAsset>>;
using SpriteItem = ParameterItem<std::shared_ptr<render::Sprite>>;
using Texture2DItem = ParameterItem<std::shared_ptr<render::Texture2D>>;
using AudioClipItem = ParameterItem<std::shared_ptr<sound::AudioClip>>;
using StringItem = ParameterItem<std::optional<std::string>>;
using VideoClipItem = ParameterItem<std::shared_ptr<engine::VideoClip>>;
using TextAssetItem = ParameterItem<std::shared_ptr<engine::TextAsset>>;
using MaterialItem = ParameterItem<std::shared_ptr<render::Material>>;
using ShaderItem = ParameterItem<std::shared_ptr<render::Shader>>;
using SequenceAssetItem = ParameterItem<std::shared_ptr<engine::SequenceAsset>>;
using Vector2Item = ParameterItem<Vector2>;
using IntItem = ParameterItem<int>;

/// Named assets and values that a template fills in, for scripts to look up by name, not by path.
class LuaParameter final : public engine::Component {
 public:
  /// It may hold a name several times.
  template <class Item>
  using List = std::vector<std::shared_ptr<Item>>;

  /// This is used for identifying different group of lua parameters.
  std::string groupName = "Default";
  List<AnimCurveItem> animCurveList;
  List<GameObjectItem> gameObjectList;
  List<SkeletonDataItem> skeletonDataList;
  List<SpriteItem> spriteList;
  List<Texture2DItem> texture2DList;
  List<AudioClipItem> audioClipList;
  List<StringItem> stringList;
  List<VideoClipItem> videoClipList;
  List<TextAssetItem> textAssetList;
  List<MaterialItem> materialList;
  List<ShaderItem> shaderList;
  List<SequenceAssetItem> sequenceAssetList;
  List<Vector2Item> Vector2List;
  List<IntItem> Int2List;

  /// The value of the first item named `k`. Nothing if there is no such item, or if its object is
  /// missing or destroyed or its curve has no keys. An item without a name is never found.
  template <class Value>
  static auto Find(const List<ParameterItem<Value>>& list, const ParameterName& k) {
    using Result = decltype(Usable(std::declval<const Value&>()));
    for (const auto& item : list) {
      if (item && item->name && item->name == k) return Usable(item->value);
    }
    return Result();
  }

  /// In order, duplicates included; an item without a name gives an empty one.
  template <class Item>
  static std::vector<std::string> Names(const List<Item>& list) {
    std::vector<std::string> names;
    for (const auto& item : list) {
      if (item) names.push_back(item->name.value_or(""));
    }
    return names;
  }

 private:
  template <class T>
  static std::optional<T> Usable(const T& value) {
    return value;
  }
  template <class T>
  static std::shared_ptr<T> Usable(const std::shared_ptr<T>& asset) {
    return IsAlive(asset) ? asset : nullptr;
  }
  static Ref<engine::SceneObject> Usable(const Ref<engine::SceneObject>& object) { return object; }
  static ParameterName Usable(const std::optional<std::string>& text) { return text; }
  static std::shared_ptr<engine::AnimationCurve> Usable(
      const std::shared_ptr<engine::AnimationCurve>& curve) {
    return curve && !curve->Keys().empty() ? curve : nullptr;
  }

  void OnDestroy() override {
    const auto clear = [](auto&... lists) { (lists.clear(), ...); };
    clear(animCurveList, gameObjectList, skeletonDataList, spriteList, texture2DList, audioClipList,
          stringList, videoClipList, textAssetList, materialList, shaderList, sequenceAssetList,
          Vector2List, Int2List);
  }
};

}  // namespace tamrik
