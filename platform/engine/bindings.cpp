#include "platform/engine/bindings.h"

#include "platform/base/json.h"
#include "platform/engine/animation/bindings.h"
#include "platform/engine/assets/asset_reference.h"
#include "platform/engine/assets/json_assets.h"
#include "platform/engine/assets/opaque_assets.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/input.h"
#include "platform/engine/math_bindings.h"
#include "platform/engine/quality_settings.h"
#include "platform/engine/routines/routine.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/instantiate.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/lua/bindings.h"
#include "platform/lua/declare.h"

namespace tamrik::engine {
namespace {

using lua::Declare;
using lua::DeclareEnum;
using lua::Type;
using Components = std::vector<std::shared_ptr<Component>>;

/// The functions that stand directly in the namespace.
struct Namespace {};

SceneObject& ObjectOf(SceneObject& object) { return object; }
SceneObject& ObjectOf(Component& component) { return component.Owner(); }

Components ComponentsOf(const std::vector<std::shared_ptr<SceneObject>>& objects,
                        const Type& type) {
  Components found;
  for (const auto& object : objects) {
    for (const auto& component : object->Components()) {
      if (IsOfType(*component, type)) found.push_back(component);
    }
  }
  return found;
}

/// An object and each of its components answer the same questions.
template <class T>
lua::Declaration<T> DeclareWithLookUps(const char* name) {
  return Declare<T, Object>(name)
      .Property("gameObject", [](T& self) -> SceneObject& { return ObjectOf(self); })
      .Property("transform", &T::GetTransform)
      .Method("GetComponent(type)",
              [](T& self, const Type& type) { return ObjectOf(self).GetComponent(type); })
      .Method(
          "GetComponents(type)",
          [](T& self, const Type& type) { return ComponentsOf({Shared(ObjectOf(self))}, type); })
      .Method(
          "GetComponentsInChildren(type)",
          [](T& self, const Type& type) { return ComponentsOf(ObjectOf(self).Hierarchy(), type); })
      .Method("GetComponentInChildren(type)", [](T& self, const Type& type) {
        const Components found = ComponentsOf(ObjectOf(self).Hierarchy(), type);
        return found.empty() ? nullptr : found.front();
      });
}

void DeclareObjects() {
  Declare<Namespace>("Engine")
      .Static("Destroy(object)", [](Object* object) { Destroy(object); })
      .Static("Instantiate(original, parent)", &InstantiateObject);

  DeclareWithLookUps<SceneObject>("Engine.SceneObject")
      .Factory("(name, parent)",
               [](std::optional<std::string> name, Transform* parent) {
                 return SceneObject::Create(name.value_or("New Object"), parent);
               })
      .Static("Find(name)", &SceneObject::Find)
      .Property("activeSelf", &SceneObject::ActiveSelf)
      .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy)
      .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
      .Method("SetActive(active)", &SceneObject::SetActive)
      .Method("AddComponent(type)",
              [](SceneObject& self, const Type& type) { return self.AddComponent(type); });

  DeclareWithLookUps<Component>("Engine.Component")
      .StoredProperty("enabled", &Component::IsEnabled, &Component::SetEnabled)
      .Property("isActiveAndEnabled", &Component::IsRunning)
      .Method("StartCoroutine(routine)", &Component::StartRoutine)
      .Method("StopCoroutine(routine)", [](Component&, const Routine& routine) { routine.Stop(); })
      .Method("StopAllCoroutines", &Component::StopAllRoutines);
}

void DeclareTransform() {
  using T = Transform;
  Declare<T, Component>("Engine.Transform")
      .StoredProperty("localPosition", &T::LocalPosition, &T::SetLocalPosition)
      .StoredProperty("localEulerAngles", &T::LocalEulerAngles, &T::SetLocalEulerAngles)
      .StoredProperty("localRotation", &T::LocalRotation, &T::SetLocalRotation)
      .StoredProperty("localScale", &T::LocalScale, &T::SetLocalScale)
      .Property("position", &T::Position, &T::SetPosition)
      .Property("eulerAngles", &T::EulerAngles, &T::SetEulerAngles)
      .Property("rotation", &T::Rotation, &T::SetRotation)
      .Property("lossyScale", &T::LossyScale)
      .Property("right", &T::Right)
      .Property("up", &T::Up)
      .Property("forward", &T::Forward)
      .Property("parent", &T::Parent, [](T& self, T* parent) { self.SetParent(parent); })
      .Property("childCount", &T::ChildCount)
      .Method("SetParent(parent, keepWorldPose)", &T::SetParent)
      .Defaults(true)
      .Method("GetChild(index)", &T::GetChild)
      .Method("Find(path)", &T::Find)
      .Method("IsChildOf(ancestor)", &T::IsChildOf)
      .Method("GetSiblingIndex", &T::SiblingIndex)
      .Method("SetSiblingIndex(index)", &T::SetSiblingIndex)
      .Method("LookAt(point)", &T::LookAt)
      .Method("TransformPoint(point)", &T::TransformPoint)
      .Method("InverseTransformPoint(point)", &T::InverseTransformPoint);
}

void DeclareCamera() {
  Declare<Camera, Component>("Engine.Camera")
      .StaticProperty("main", &Camera::Main)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Property("aspect", &Camera::Aspect)
      .Method("WorldToViewportPoint(point)", &Camera::WorldToViewportPoint)
      .Method("ViewportToWorldPoint(point)", &Camera::ViewportToWorldPoint)
      .Method("WorldToScreenPoint(point)", &Camera::WorldToScreenPoint)
      .Method("ScreenToWorldPoint(point)", &Camera::ScreenToWorldPoint)
      .Method("ScreenPointToRay(point)", &Camera::ScreenPointToRay);
}

void DeclareRoutines() {
  Declare<Waitable>("Engine.Waitable");
  Declare<WaitForSeconds, Waitable>("Engine.WaitForSeconds").Constructor<float>("(seconds)");
  Declare<WaitForFixedUpdate, Waitable>("Engine.WaitForFixedUpdate").Constructor<>();
  Declare<WaitForEndOfFrame, Waitable>("Engine.WaitForEndOfFrame").Constructor<>();
  Declare<Task, Waitable>("Engine.Routine").Property("isDone", &Task::IsDone);
  Declare<Operation, Waitable>("Engine.Operation")
      .Property("isDone", &Operation::IsDone)
      .Property("succeeded", &Operation::Succeeded)
      .Property("error", &Operation::FailureReason)
      .Method("WhenDone(action)", &Operation::WhenDone);
}

void DeclareClocksAndDevices() {
  Declare<Time>("Engine.Time")
      .StaticProperty("time", &Time::Now)
      .StaticProperty("deltaTime", &Time::Delta)
      .StaticProperty("unscaledTime", &Time::UnscaledNow)
      .StaticProperty("unscaledDeltaTime", &Time::UnscaledDelta)
      .StaticField("fixedDeltaTime", &Time::fixedStep)
      .StaticProperty("realtimeSinceStartup", &Time::RealTime)
      .StaticProperty("frameCount", &Time::FrameCount)
      .StaticProperty("timeScale", &Time::Scale, &Time::SetScale);

  DeclareEnum<ScreenOrientation>("Engine.ScreenOrientation",
                                 {{"Portrait", ScreenOrientation::Portrait},
                                  {"LandscapeLeft", ScreenOrientation::LandscapeLeft}});
  Declare<Screen>("Engine.Screen")
      .StaticProperty("width", &Screen::Width)
      .StaticProperty("height", &Screen::Height)
      .StaticProperty("orientation", &Screen::Orientation, &Screen::SetOrientation);
  Declare<QualitySettings>("Engine.QualitySettings").StaticField("level", &QualitySettings::level);

  using enum TouchPhase;
  DeclareEnum<TouchPhase>("Engine.TouchPhase", {{"Began", Began},
                                                {"Moved", Moved},
                                                {"Stationary", Stationary},
                                                {"Ended", Ended},
                                                {"Canceled", Canceled}});
  lua::DeclareValue<Touch>("Engine.Touch")
      .Property("fingerId", &Touch::fingerId)
      .Property("phase", &Touch::phase)
      .Property("position", &Touch::position)
      .Property("deltaPosition", &Touch::deltaPosition);
  Declare<Input>("Engine.Input")
      .StaticProperty("touches", &Input::Touches)
      .StaticProperty("touchCount", [] { return Input::Touches().size(); })
      .Static("GetKey(key)", &Input::GetKey)
      .Static("GetKeyDown(key)", &Input::GetKeyDown)
      .Static("GetKeyUp(key)", &Input::GetKeyUp)
      .Static("GetAxis(axis)", &Input::GetAxis);
}

template <class T>
std::shared_ptr<Object> ImportOpaque(ImportRequest& request) {
  const auto asset = std::make_shared<T>();
  asset->bytes = std::move(request.bytes);
  return asset;
}

void DeclareOpaqueAssets() {
  Declare<OpaqueAsset, Object>("Engine.OpaqueAsset").Property("bytes", &OpaqueAsset::bytes);
  Declare<VideoClip, OpaqueAsset>("Engine.VideoClip");
  Declare<SequenceAsset, OpaqueAsset>("Engine.SequenceAsset");
  for (const char* ending : {".mp4", ".webm"}) RegisterImporter(ending, ImportOpaque<VideoClip>);
  RegisterImporter(".sequence.json", ImportOpaque<SequenceAsset>);
}

void DeclareAssets() {
  Declare<TextAsset, Object>("Engine.TextAsset")
      .Constructor<std::string>("(text)")
      .Property("text", &TextAsset::Bytes)
      .Property("bytes", &TextAsset::Bytes);

  Declare<AssetReference>("Engine.AssetReference")
      .Factory("(assetPath)",
               [](std::string_view path) { return AssetReference{LocateAsset(path, "")}; })
      .Field("path", &AssetReference::path)
      .Parsed([](AssetReference& reference, const Json& json, lua::Loader& loader) {
        reference.path = json.is_null() ? "" : loader.Locate(loader.ReadText(json));
        return true;
      });

  RegisterImporter(".prefab.json", ImportTemplate);
  RegisterImporter(".asset.json", ImportConfiguration);
}

}  // namespace

void DeclareTypes() {
  if (lua::TypeOf<Namespace>().isDeclared) return;
  lua::DeclareTypes();
  DeclareMathTypes();
  DeclareObjects();
  DeclareTransform();
  DeclareCamera();
  DeclareRoutines();
  DeclareClocksAndDevices();
  DeclareAssets();
  DeclareOpaqueAssets();
  DeclareAnimationTypes();
}

}  // namespace tamrik::engine
