/*
 * Publishes the engine to scripts: each declaration ties a script name to a C++ member, function
 * or lambda, mostly with a description for the script's author. A single entry point runs the
 * groups in a fixed order, with a base class declared ahead of the classes here that derive from
 * it, and returns at once when called again. Along the way it also registers importers, so loading
 * assets by their endings depends on it having run. Objects and components get their common
 * look-ups from one template.
 */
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

// These two overloads let the look-up template be written once: for an object the answer is the
// object itself, for a component it is the owner, and the compiler picks by the type.
SceneObject& ObjectOf(SceneObject& object) { return object; }
SceneObject& ObjectOf(Component& component) { return component.Owner(); }

// Collects the matches object by object, so the order of the list passed in decides the order of
// the result; within one object the order is that of its components. No match gives an empty list.
// The result holds shares, so the components stay in memory while the caller walks it.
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
  // Returns the declaration unfinished, so that the caller can chain on what only its own class
  // has. The type argument arrives as a `Type`, which is why one function serves every component
  // class.
  return Declare<T, Object>(name)
      .Property("gameObject", [](T& self) -> SceneObject& { return ObjectOf(self); })
      .Describe("The object itself, or the object the component is on.")
      .Property("transform", &T::GetTransform)
      .Method("GetComponent(type)",
              [](T& self, const Type& type) { return ObjectOf(self).GetComponent(type); })
      .Describe("The first component of that class or of one derived from it, or nil.")
      .Method(
          "GetComponents(type)",
          [](T& self, const Type& type) { return ComponentsOf({Shared(ObjectOf(self))}, type); })
      .Describe("Every such component of this object, in the order they were added.")
      .Method(
          "GetComponentsInChildren(type)",
          [](T& self, const Type& type) { return ComponentsOf(ObjectOf(self).Hierarchy(), type); })
      .Describe("Of this object and all below it, active or not, each object before its children.")
      .Method("GetComponentInChildren(type)",
              [](T& self, const Type& type) {
                // Gathers the matches of the whole hierarchy just to take the first, so it costs
                // as much as the plural method. Since the object precedes its children, a match on
                // the object itself wins over one below it.
                const Components found = ComponentsOf(ObjectOf(self).Hierarchy(), type);
                // The test has to come first, because `front` on an empty vector is undefined; the
                // null reaches the script as nil.
                return found.empty() ? nullptr : found.front();
              })
      .Describe("The first of `GetComponentsInChildren`, or nil.");
}

// Declares the free functions, the scene object and the component base. Some members mention
// classes that are declared only later, such as the transform, but the base of a derived class
// comes first: `Component` is declared here, ahead of the transform and the camera.
void DeclareObjects() {
  // The empty struct gives the free functions a C++ type to hang on, and its declared flag is what
  // `DeclareTypes` tests to see whether it has run. `Destroy` takes a pointer rather than a
  // reference, so that nil can be passed.
  Declare<Namespace>("Engine")
      .Static("Destroy(object)", [](Object* object) { Destroy(object); })
      .Describe(
          "Destroys a scene object with its children, a component or an asset at the end of this "
          "frame; until then it still works. Nil or an object already destroyed is ignored; a "
          "transform goes only with its object.")
      .Static("Instantiate(original, parent)", &InstantiateObject)
      .Describe(
          "Copies a scene object or a template with its children and the stored members of its "
          "components, into the scene under `parent` (nil: a root), keeping the original's local "
          "pose and adding \"(Clone)\" to its name. Given a component, copies its whole object and "
          "gives the copy's component; given an asset, copies the asset. References inside the "
          "copied hierarchy lead to the copies.");

  // Adds to the shared look-ups what only an object has. It uses a factory instead of a
  // constructor because `SceneObject::Create` makes the object and places it under the parent.
  DeclareWithLookUps<SceneObject>("Engine.SceneObject")
      .Factory("(name, parent)",
               [](std::optional<std::string> name, Transform* parent) {
                 // Only a nil name gets the default; an empty string is a value of its own and is
                 // passed on as it is.
                 return SceneObject::Create(name.value_or("New Object"), parent);
               })
      .Describe(
          "An active object in the scene at its parent's origin; the name defaults to \"New "
          "Object\" and a nil parent makes it a root.")
      .Static("Find(name)", &SceneObject::Find)
      .Describe(
          "The first active object of that name, or nil; \"a/b\" finds a child b of an object a.")
      .Property("activeSelf", &SceneObject::ActiveSelf)
      .Describe(
          "Its own flag; `activeInHierarchy` is false as well while any ancestor is inactive.")
      .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy)
      .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
      .Describe("0 to 31; anything else is an error. The layer matrices of the colliders go by it.")
      .Method("SetActive(active)", &SceneObject::SetActive)
      .Describe(
          "An inactive object's components neither update nor hear events, and its routines stop.")
      .Method("AddComponent(type)",
              [](SceneObject& self, const Type& type) { return self.AddComponent(type); })
      .Describe(
          "On an active object the new component has woken (`Awake`, `OnEnable`) by the time this "
          "returns; on an inactive one it wakes when the object is activated.");

  // `enabled` is a stored property, so it belongs to the members that a template can set and that
  // `Instantiate` copies, while `isActiveAndEnabled` is worked out from it and the object's state
  // and has no setter. `StopCoroutine` ignores the component it is called on, since the routine
  // itself does the stopping; `StopAllCoroutines` does depend on the component.
  DeclareWithLookUps<Component>("Engine.Component")
      .StoredProperty("enabled", &Component::IsEnabled, &Component::SetEnabled)
      .Describe(
          "A disabled component gets no updates; `isActiveAndEnabled` also needs its object "
          "active.")
      .Property("isActiveAndEnabled", &Component::IsRunning)
      .Method("StartCoroutine(routine)", &Component::StartRoutine)
      .Describe(
          "Runs the routine to its first wait and gives it back. It stops when the object is "
          "deactivated or the component destroyed; an inactive object, or a routine started "
          "before, is an error.")
      .Method("StopCoroutine(routine)", [](Component&, const Routine& routine) { routine.Stop(); })
      .Describe("Stops a routine, wherever it was started.")
      .Method("StopAllCoroutines", &Component::StopAllRoutines)
      .Describe("Those started on this component.");
}

// Only the pose relative to the parent is stored. The world values follow from it and the
// ancestors, so storing them too would keep the same pose twice, and a copy under another parent
// could not satisfy both.
void DeclareTransform() {
  using T = Transform;
  // The look-ups come from the base, `Component`. The setter of `parent` is a lambda because a
  // pointer to `SetParent` would demand both arguments: default arguments are not part of a
  // function's type. For the same reason the method repeats its default with `Defaults(true)`.
  // That value must agree with the C++ default, or assigning `parent` and calling
  // `SetParent(parent)` would treat the world pose differently.
  Declare<T, Component>("Engine.Transform")
      .StoredProperty("localPosition", &T::LocalPosition, &T::SetLocalPosition)
      .Describe("Relative to the parent, in its units.")
      .StoredProperty("localEulerAngles", &T::LocalEulerAngles, &T::SetLocalEulerAngles)
      .Describe("Degrees, applied z, then x, then y, relative to the parent.")
      .StoredProperty("localRotation", &T::LocalRotation, &T::SetLocalRotation)
      .Describe("Relative to the parent.")
      .StoredProperty("localScale", &T::LocalScale, &T::SetLocalScale)
      .Describe("Along the object's own axes; (1, 1, 1) by default.")
      .Property("position", &T::Position, &T::SetPosition)
      .Describe("In the world.")
      .Property("eulerAngles", &T::EulerAngles, &T::SetEulerAngles)
      .Describe("In the world, in degrees, applied z, then x, then y.")
      .Property("rotation", &T::Rotation, &T::SetRotation)
      .Describe("In the world.")
      .Property("lossyScale", &T::LossyScale)
      .Describe(
          "The product of the scales up to the root; exact unless a rotation lies between them.")
      .Property("right", &T::Right)
      .Describe("The object's x axis in the world, of length 1.")
      .Property("up", &T::Up)
      .Describe("The object's y axis in the world.")
      .Property("forward", &T::Forward)
      .Describe("The object's z axis in the world.")
      .Property("parent", &T::Parent, [](T& self, T* parent) { self.SetParent(parent); })
      .Describe("Nil for a root. Setting it keeps the world pose, as `SetParent(parent)` does.")
      .Property("childCount", &T::ChildCount)
      .Method("SetParent(parent, keepWorldPose)", &T::SetParent)
      .Defaults(true)
      .Describe(
          "Nil makes the object a root. With `keepWorldPose` false the local pose is kept instead, "
          "so the object moves with its new parent. A parent below this transform is an error.")
      .Method("GetChild(index)", &T::GetChild)
      .Describe("Counted from 0, in sibling order; out of range is an error.")
      .Method("Find(path)", &T::Find)
      .Describe(
          "The descendant at a path of names joined by \"/\", active or not; nil if there is none.")
      .Method("IsChildOf(ancestor)", &T::IsChildOf)
      .Describe("True for any ancestor, and for the transform itself.")
      .Method("GetSiblingIndex", &T::SiblingIndex)
      .Describe(
          "Its place among its parent's children, from 0; the interface draws later ones on top.")
      .Method("SetSiblingIndex(index)", &T::SetSiblingIndex)
      .Describe("An index beyond either end means that end.")
      .Method("LookAt(point)", &T::LookAt)
      .Describe("Turns the z axis toward a point in the world, keeping y up.")
      .Method("TransformPoint(point)", &T::TransformPoint)
      .Describe("From this object's space to the world's, scale included.")
      .Method("InverseTransformPoint(point)", &T::InverseTransformPoint)
      .Describe(
          "From the world to this object's space; along an axis whose scale is 0 the result is 0.");
}

// The settings are bound directly to the camera's data members, so a script's assignment runs no
// setter. `main` and `aspect` are computed on each read and cannot be assigned.
void DeclareCamera() {
  // `orthographicSize` is half a height: 5 shows 10 world units from bottom to top, and on a
  // screen with an aspect of 2 it shows 20 from side to side. The conversions between spaces carry
  // the distance ahead of the camera in z, so a point needs a meaningful z before it is turned
  // back into the world.
  Declare<Camera, Component>("Engine.Camera")
      .StaticProperty("main", &Camera::Main)
      .Describe("The running camera on the object \"Main Camera\", or nil.")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Describe("Vertical, in degrees, of a perspective camera; 60 by default.")
      .Field("orthographic", &Camera::orthographic)
      .Describe(
          "Sees without perspective, `orthographicSize` high, instead of within `fieldOfView`.")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Describe("Half the view's height in world units, when `orthographic`.")
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Describe(
          "Distance ahead of the camera, in world units, from which it sees; `farClipPlane` the "
          "distance up to which.")
      .Field("farClipPlane", &Camera::farClipPlane)
      .Describe("In world units; 1000 by default.")
      .Field("depth", &Camera::depth)
      .Describe("Cameras draw in ascending order of depth, so a higher one draws over a lower one.")
      .Field("backgroundColor", &Camera::backgroundColor)
      .Describe("What the camera clears its view to before it draws.")
      .Property("aspect", &Camera::Aspect)
      .Describe("The screen's width over its height.")
      .Method("WorldToViewportPoint(point)", &Camera::WorldToViewportPoint)
      .Describe(
          "x and y run from 0 to 1 across the view, from the bottom left; z is the distance ahead "
          "of the camera.")
      .Method("ViewportToWorldPoint(point)", &Camera::ViewportToWorldPoint)
      .Describe("The inverse of `WorldToViewportPoint`: z is the distance ahead.")
      .Method("WorldToScreenPoint(point)", &Camera::WorldToScreenPoint)
      .Describe("In screen pixels from the bottom left; z is the distance ahead of the camera.")
      .Method("ScreenToWorldPoint(point)", &Camera::ScreenToWorldPoint)
      .Describe("Screen pixels from the bottom left, and z the distance ahead of the camera.")
      .Method("ScreenPointToRay(point)", &Camera::ScreenPointToRay)
      .Describe(
          "The ray from the near plane through that pixel, for picking what is under a touch.");
}

// Declares what a routine may wait for. The running routine and the operation derive from the same
// base as the timed waits, so one routine can wait for another or for a load just as it waits for
// seconds.
void DeclareRoutines() {
  // Has no constructor, so scripts only meet it as the base of the kinds below.
  Declare<Waitable>("Engine.Waitable").DescribeType("What a routine can wait for.");
  // The template argument gives the C++ parameter type and the text gives the parameter's name for
  // scripts. As the wait counts game time, 2 seconds at a `timeScale` of 0.5 take 4 real seconds,
  // and at 0 the wait does not end.
  Declare<WaitForSeconds, Waitable>("Engine.WaitForSeconds")
      .Constructor<float>("(seconds)")
      .Describe("Seconds of game time, which follows `Time.timeScale`.");
  // Counts fixed steps, not frames: a short frame may contain no step and a long one several, so
  // the wait can last longer than one frame or end within it.
  Declare<WaitForFixedUpdate, Waitable>("Engine.WaitForFixedUpdate")
      .Constructor<>()
      .Describe("Resumes after the next fixed step's updates.");
  Declare<WaitForEndOfFrame, Waitable>("Engine.WaitForEndOfFrame")
      .Constructor<>()
      .Describe(
          "Resumes once the frame is drawn; begun during that very phase, at the end of the next "
          "frame.");
  // The C++ class is `Task`, but scripts know it as a routine. `isDone` does not tell a normal end
  // from a failure or a stop.
  Declare<Task, Waitable>("Engine.Routine")
      .Property("isDone", &Task::IsDone)
      .Describe("True once it has ended, failed or been stopped.");
  // The two flags tell three states apart: both false while it runs, both true after success, and
  // only `isDone` true after a failure, when `error` has the reason. Because `WhenDone` also calls
  // an action at once if the work is over, a script cannot miss the end by registering late.
  Declare<Operation, Waitable>("Engine.Operation")
      .DescribeType("Work that ends in a later frame, such as a load; a routine can wait for it.")
      .Property("isDone", &Operation::IsDone)
      .Describe("True once it has ended, well or not.")
      .Property("succeeded", &Operation::Succeeded)
      .Describe("False until it has ended well.")
      .Property("error", &Operation::FailureReason)
      .Describe("Why it failed; empty unless it did.")
      .Method("WhenDone(action)", &Operation::WhenDone)
      .Describe("Calls `action()` when the operation ends, or at once if it has.");
}

// These classes are used through their static members and are declared without constructors, so
// scripts read and set one shared state instead of making instances.
void DeclareClocksAndDevices() {
  // Game time is the frame's length times `timeScale`, while the fixed step keeps its length. A
  // frame of 0.1 s therefore covers 5 steps of 0.02 s at a scale of 1 and 10 steps at a scale of
  // 2. Code that must go on during a pause needs the unscaled values, because at a scale of 0
  // `deltaTime` is 0 and `time` stands still.
  Declare<Time>("Engine.Time")
      .StaticProperty("time", &Time::Now)
      .Describe(
          "Seconds of game time since the engine started: the frames' lengths times `timeScale`, "
          "and nothing while paused. Within a fixed step, the time of that step.")
      .StaticProperty("deltaTime", &Time::Delta)
      .Describe(
          "Seconds of game time of this frame; within a fixed step, 0.02 (a higher `timeScale` "
          "runs more steps a frame).")
      .StaticProperty("unscaledTime", &Time::UnscaledNow)
      .Describe("As `time`, but not scaled by `timeScale`.")
      .StaticProperty("unscaledDeltaTime", &Time::UnscaledDelta)
      .Describe("As `deltaTime`, but not scaled by `timeScale`.")
      .StaticField("fixedDeltaTime", &Time::fixedStep)
      .Describe("The fixed step of `FixedUpdate` and the float colliders, 0.02 s.")
      .StaticProperty("realtimeSinceStartup", &Time::RealTime)
      .Describe(
          "Seconds by the machine's clock since the engine started; the only clock that the "
          "frames' lengths don't drive.")
      .StaticProperty("frameCount", &Time::FrameCount)
      .Describe("The running frame, counted from 1.")
      .StaticProperty("timeScale", &Time::Scale, &Time::SetScale)
      .Describe("How fast game time runs, from 0 (stopped) to 100; 1 by default.");

  // Scripts know the values only by the names listed here, so a value added to the C++ enum needs
  // an entry in this list as well.
  DeclareEnum<ScreenOrientation>("Engine.ScreenOrientation",
                                 {{"Portrait", ScreenOrientation::Portrait},
                                  {"LandscapeLeft", ScreenOrientation::LandscapeLeft}});
  // Width and height have no setters and change through the orientation: a screen of 1080 by 1920
  // set to `LandscapeLeft` becomes 1920 by 1080, and setting `Portrait` on it beforehand changes
  // nothing.
  Declare<Screen>("Engine.Screen")
      .StaticProperty("width", &Screen::Width)
      .Describe("In pixels.")
      .StaticProperty("height", &Screen::Height)
      .Describe("In pixels.")
      .StaticProperty("orientation", &Screen::Orientation, &Screen::SetOrientation)
      .Describe("Setting it swaps width and height if they don't suit it.");
  // The field is a C++ static, so a game can find the level that the game before it left behind
  // and has to set its own before relying on it.
  Declare<QualitySettings>("Engine.QualitySettings")
      .StaticField("level", &QualitySettings::level)
      .Describe(
          "A level that games set and read for themselves; nothing in the engine reads it. It "
          "outlasts the game.");

  using enum TouchPhase;
  // The bare names work because the `using enum` above brings them into this function, where they
  // stay visible to its end; a local with one of these names would hide the enumerator.
  DeclareEnum<TouchPhase>("Engine.TouchPhase", {{"Began", Began},
                                                {"Moved", Moved},
                                                {"Stationary", Stationary},
                                                {"Ended", Ended},
                                                {"Canceled", Canceled}});
  // The members are bound as properties without setters, not as fields, so a script reads a touch
  // but does not edit it. To follow one finger over several frames, match `fingerId` and not the
  // place in the list, which shifts when an earlier finger is lifted.
  lua::DeclareValue<Touch>("Engine.Touch")
      .Property("fingerId", &Touch::fingerId)
      .Describe("Stays the same while the finger is down; the mouse is finger 0.")
      .Property("phase", &Touch::phase)
      .Property("position", &Touch::position)
      .Describe("In screen pixels from the bottom left.")
      .Property("deltaPosition", &Touch::deltaPosition)
      .Describe("Pixels moved since the last frame.");
  // `touchCount` is taken from the same list as `touches`, so the two agree within a frame.
  // `GetKeyDown` and `GetKeyUp` hold for a single frame, so they belong in code that runs once per
  // frame: a fixed step can be skipped in a short frame, missing the key, or run several times in
  // a long one, seeing it repeatedly.
  Declare<Input>("Engine.Input")
      .StaticProperty("touches", &Input::Touches)
      .Describe(
          "This frame's touches, in the order the fingers came down; each is listed as `Began`, "
          "and as `Ended` or `Canceled`, for one frame.")
      .StaticProperty("touchCount", [] { return Input::Touches().size(); })
      .Describe("The number of `touches`.")
      .Static("GetKey(key)", &Input::GetKey)
      .Describe(
          "True while the key is down. Keys go by their lower-case names: \"a\", \"1\", \"left\", "
          "\"space\", \"return\", \"escape\", \"left shift\".")
      .Static("GetKeyDown(key)", &Input::GetKeyDown)
      .Describe("True only in the frame the key went down.")
      .Static("GetKeyUp(key)", &Input::GetKeyUp)
      .Describe("True only in the frame the key came up.")
      .Static("GetAxis(axis)", &Input::GetAxis)
      .Describe(
          "\"Horizontal\" (right arrow or D: 1, left arrow or A: -1) or \"Vertical\" (up arrow or "
          "W: 1, down arrow or S: -1); 0 for neither or both. Any other name is an error.");
}

// An `Importer` is a plain function pointer and cannot carry along which class to make, so the
// template produces a separate function for each class.
template <class T>
std::shared_ptr<Object> ImportOpaque(ImportRequest& request) {
  const auto asset = std::make_shared<T>();
  // Moving avoids a copy of a possibly large file and leaves the request without its bytes. Its
  // path is untouched, and `Import` still needs that to name the asset.
  asset->bytes = std::move(request.bytes);
  return asset;
}

// Declares the files that are carried along uninterpreted and ties their endings to them.
void DeclareOpaqueAssets() {
  // The derived classes inherit `bytes` from here, and it has no setter, so scripts can read the
  // content but not replace it.
  Declare<OpaqueAsset, Object>("Engine.OpaqueAsset")
      .Property("bytes", &OpaqueAsset::bytes)
      .Describe("The file as it was packed, for a script to hand on.");
  // Adds no members, but being a class of its own matters: the type check after an import rejects
  // a sequence where a video is wanted, and the reverse.
  Declare<VideoClip, OpaqueAsset>("Engine.VideoClip");
  Declare<SequenceAsset, OpaqueAsset>("Engine.SequenceAsset");
  // Both endings lead to the same class, and the file's content is not examined, so the name alone
  // decides what it becomes.
  for (const char* ending : {".mp4", ".webm"}) RegisterImporter(ending, ImportOpaque<VideoClip>);
  // The ending has two parts, so "Intro.sequence.json" is matched before ".json" alone is tried,
  // and its bytes are kept without being parsed.
  RegisterImporter(".sequence.json", ImportOpaque<SequenceAsset>);
}

// Declares the assets made of text and the reference to an asset, and registers the two JSON
// formats that build engine objects.
void DeclareAssets() {
  // `text` and `bytes` share one getter, so neither converts the content: a file that is not valid
  // text comes through unchanged under both names.
  Declare<TextAsset, Object>("Engine.TextAsset")
      .DescribeType(
          "A file's bytes as they are: a script, a text, or anything without an importer of its "
          "own.")
      .Constructor<std::string>("(text)")
      .Property("text", &TextAsset::Bytes)
      .Property("bytes", &TextAsset::Bytes)
      .Describe("The same bytes as `text`.");

  // Holds only a path, so a script or a template can name a large asset without bringing it into
  // memory. A full path ending in ".lua" is stored with ".bytes" added, the name under which the
  // script is kept as an asset.
  Declare<AssetReference>("Engine.AssetReference")
      .Factory("(assetPath)",
               [](std::string_view path) { return AssetReference{LocateAsset(path, "")}; })
      .Describe(
          "Names an asset without loading it; the path is completed as a template's paths are.")
      .Field("path", &AssetReference::path)
      .Describe("The full asset path, as \"Assets/Game/demo/Lua/Hero.lua.bytes\"; empty for none.")
      .Parsed([](AssetReference& reference, const Json& json, lua::Loader& loader) {
        // In JSON the reference is a plain text or null, and null gives the empty path. The loader
        // completes a text from the asset being read: "Lua/Hero.lua" in a template of the game
        // "demo" becomes "Assets/Game/demo/Lua/Hero.lua.bytes". It calls `Locate` and not
        // `Resolve`, which would load the asset.
        reference.path = json.is_null() ? "" : loader.Locate(loader.ReadText(json));
        return true;
      });

  // Both formats are JSON and are told apart by the part before ".json", so a file called just
  // "x.json" matches neither.
  RegisterImporter(".prefab.json", ImportTemplate);
  // Built-in resources depend on this as well: they are imported by the same ending, and without
  // it they would come out as text assets, which `BuiltInResources::Load` turns into null for any
  // other class.
  RegisterImporter(".asset.json", ImportConfiguration);
}

}  // namespace

// Has to run before configuration assets and templates are imported, since they look up their
// classes by name and fail for one that is not declared.
void DeclareTypes() {
  // `DeclareObjects` declares this marker type, so from the second call on nothing is declared or
  // registered again.
  if (lua::TypeOf<Namespace>().isDeclared) return;
  // The script layer's own types go first, as the rest builds on them, followed by the math types
  // that the poses and the camera's points are made of.
  lua::DeclareTypes();
  DeclareMathTypes();
  // Must stay ahead of the transform and the camera, which name `Component` as their base.
  DeclareObjects();
  DeclareTransform();
  DeclareCamera();
  DeclareRoutines();
  DeclareClocksAndDevices();
  // The importers registered here and in the next call only run when an asset is loaded, so they
  // may be registered before the animation types exist, but nothing should be loaded until this
  // function has returned.
  DeclareAssets();
  DeclareOpaqueAssets();
  DeclareAnimationTypes();
}

}  // namespace tamrik::engine
