#pragma once

#include "platform/engine/scene/scene_object.h"
#include "platform/skeleton/components/world_skeleton.h"

namespace tamrik {

/// The scripts' control of the skeleton on a scene object. What begins with `UI` addresses its
/// interface skeleton, and the rest its world skeleton.
///
/// Most operations do nothing for an object that is absent or destroyed, and log their failures at
/// info level instead of raising them.
class SpineManager {
 public:
  using Target = const Ref<engine::SceneObject>&;
  using DataAsset = std::shared_ptr<skeleton::SkeletonDataAsset>;
  /// Gets the object, the animation's name, and 0.
  using EndCallback = Callback<void(Target, const std::string&, int)>;
  /// Gets the object, the animation's name, and the event's string value.
  using EventCallback = Callback<void(Target, const std::string&, const std::string&)>;

  static Vector2 GetSize(Target spine);
  static void Alpha(Target spine, float f);
  /// Also drops the tint.
  static void UIAlpha(Target spine, float f);
  static void Color(Target spine, tamrik::Color color);
  static tamrik::Color GetSpineColor(Target spine);
  static void FlipX(Target spine, bool isFilp);
  static void FlipY(Target spine, bool isFilp);

  // Listeners last until the component is initialised again.
  static void RegisterAnimationCallback(Target spine, EndCallback end_callback,
                                        EventCallback event_callback);
  static void UIRegisterAnimationCallback(Target spine, EndCallback end_callback,
                                          EventCallback event_callback);
  /// A registration that can be taken back.
  static void RegisterAnimationCallbackV2(Target spine, EndCallback end_callback,
                                          EventCallback event_callback);
  /// Takes back the skeleton's earliest V2 registration.
  static void UnRegisterAnimationCallback(engine::SceneObject& spine);

  /// An animation that the skeleton lacks is passed over in silence.
  static void Play(Target spine, const std::string& name, bool loop);
  /// An animation that the skeleton lacks is an error.
  static void UIPlay(Target spine, const std::string& name, bool loop);
  static std::string AnimateName(Target spine);
  /// In seconds at the present speed; of the interface skeleton if there is no world skeleton.
  static float getAnimationTime(Target spine, const std::string& animationName);
  static void Speed(Target spine, float speed);
  static void UISpeed(Target spine, float speed);
  static void Pause(Target spine);
  /// At speed 1, whatever it was before the pause.
  static void Continue(Target spine);
  static void Reset(Target spine);
  static void UIReset(Target spine);

  /// Initialises the component again, with this as its initial skin.
  static void Skin(Target spine, const std::string& skin);
  static std::string UISkin(Target spine, const std::string& skin);
  static std::string SkinName(Target spine);
  static void setSkeletonData(Target spine, DataAsset dataAsset);
  static void setUISkeletonData(Target spine, DataAsset dataAsset);

  /// Makes `attached` a child of a bone's object, keeping its local pose.
  static void Attach(Target spine, const std::string& bone_name, Target attached);

  static int getOrder(Target spine);
  static void Order(Target spine, int order);
  static void Layer(Target spine, std::string name);
  static void ChangeMask(engine::SceneObject& spine, float v);

 private:
  struct ListenerItem {
    std::string instanceId;
    Callback<void(const skeleton::TrackEntry&)> onComplete;
    Callback<void(const skeleton::TrackEntry&, const skeleton::AnimationEvent&)> onEvent;
    Ref<skeleton::WorldSkeleton> owner;
  };

  static ListenerItem Listen(Target spine, skeleton::SkeletonPlayer& player,
                             EndCallback end_callback, EventCallback event_callback);

  static inline std::vector<ListenerItem> listeners;
};

}  // namespace tamrik
