/*
 * Registers with Lua the types that scripts work with: the host of the Lua state and the state's
 * script-side view, the component written in Lua, and the coroutine runner with its exporter.
 * Animator, utility and parameter types are left to declaring functions of their own. In a chain,
 * a `Describe` belongs to the member named just before it. Script names are strings beside the C++
 * members, so renaming a member leaves scripts alone, while changing a string changes what they
 * must write. `DeclareScriptingTypes` is the entry point, and the helpers are local to this file.
 */
#include "runtime/scripting/bindings.h"

#include "runtime/core/declare_service.h"
#include "runtime/scripting/animator/bindings.h"
#include "runtime/scripting/component/declare_scripted.h"
#include "runtime/scripting/component/lua_behaviour.h"
#include "runtime/scripting/lua_env.h"
#include "runtime/scripting/parameters/bindings.h"
#include "runtime/scripting/runner/coroutine_runner.h"
#include "runtime/scripting/runner/coroutine_runner_exporter.h"
#include "runtime/scripting/utilities/bindings.h"

namespace tamrik {
namespace {

// Declares two views of one Lua state. `KeltoEnv` is the service that makes and closes it;
// `LuaEnv` is what a script receives. The script-side `GetLuaEnv` is bound to `LuaEnv::Current`,
// not to the `KeltoEnv::GetLuaEnv` that C++ code calls for the raw state, so the two must not be
// swapped.
void DeclareStateHost() {
  DeclareService<KeltoEnv>("TamrikFramework.Platform.KeltoEnv")
      .DescribeType(
          "Owns the process's one Lua state: starts a game's scripts in it, and ends the game by "
          "closing it and unloading the engine.")
      .StaticField("RunInWindowsEditor", &KeltoEnv::RunInWindowsEditor)
      .Describe("Lets the settings' folders be written with backslashes.")
      .Static("GetLuaEnv", &LuaEnv::Current)
      .Describe("The Lua state as scripts see it; nil while there is none.")
      .Method("StartGame", &KeltoEnv::StartGame)
      .Describe(
          "Makes a new state and requires the game's entry module, \"GameMain\", in it; the launch "
          "does this.")
      .Method("Cleanup", &KeltoEnv::Cleanup)
      .Describe(
          "Over the ends of four frames: closes the state, frees memory and unloads the engine. "
          "The `Exit` component calls it.");

  // The default fills the last parameter: `DoString(text)` runs as `DoString(text, "chunk")`, so
  // errors from chunks left unnamed show the same name. No constructor is declared here; scripts
  // get the object from `GetLuaEnv` or from a component's `luaEnv`.
  lua::Declare<LuaEnv>("Engine.LuaEnv")
      .DescribeType("The Lua state as scripts see it.")
      .Property("bytesInUse", &LuaEnv::BytesInUse)
      .Describe("The bytes of the scripts' heap.")
      .Method("DoString(chunk, chunkName)", &LuaEnv::DoString)
      .Defaults("chunk")
      .Describe(
          "Runs Lua text and gives its first result; the chunk name, \"chunk\" by default, is what "
          "errors and tracebacks show.")
      .Method("FullGc", &LuaEnv::FullGc)
      .Describe("A full collection now.");
}

// The members common to scripted components come from `DeclareScripted`, and the chain continues
// the declaration it returns. The `luaEnv` getter ignores its component and asks for the current
// state, so the answer is the same whichever component is asked, and nil when there is no state.
// The `OnSL…` entries name virtual methods, so a script's call reaches an override in a derived
// class. Such a call does not touch the flags by which a `LuaMonoStateMachine` tracks the visit,
// so it neither replaces nor delays the machine's own calls.
void DeclareLuaBehaviour() {
  DeclareScripted<LuaBehaviour, engine::Component>("TamrikFramework.Game", "LuaBehaviour")
      .DescribeType(
          "A component written in Lua: its object's events go to the functions of its table, "
          "which get the table first and always at least one value more (nil where the event has "
          "none). `Awake`, `Start`, `Update`, `FixedUpdate`, `LateUpdate`, `OnEnable`, "
          "`OnDisable`, "
          "`OnDestroy`; `OnTriggerEnter`, `OnTriggerStay`, `OnTriggerExit` and the same with `2D` "
          "(the other collider); `OnCollisionEnter`, `OnCollisionStay`, `OnCollisionExit` and the "
          "same with `2D` (the collision), for the `Engine` colliders only; `OnAnimatorIK` (the "
          "layer's index); `OnAnimatorFrameEvent` (the text); the seven `OnSL…` (animator, state "
          "info, layer index); `OnRenderImage` (source and destination); `OnParticleCollision` "
          "(the other object); `OnApplicationFocus` and `OnApplicationPause` (a boolean). The "
          "synchronised colliders' contacts go to a `FrameSync.TSLuaBehaviour` instead.")
      .Property("luaEnv", [](LuaBehaviour&) { return LuaEnv::Current(); })
      .Describe("The shared Lua state that runs every component's script.")
      .Method("OnAnimatorFrameEvent(param)", &LuaBehaviour::OnAnimatorFrameEvent)
      .Describe(
          "Calls the table's function of that name with the text, as a clip event named "
          "\"OnAnimatorFrameEvent\" does; the `OnSL…` methods below likewise call the table's, and "
          "a `LuaMonoStateMachine` calls them.")
      .Method("OnSLStateEnter(animator, stateInfo, layerIndex)", &LuaBehaviour::OnSLStateEnter)
      .Describe("When the state is entered.")
      .Method("OnSLStatePostEnter(animator, stateInfo, layerIndex)",
              &LuaBehaviour::OnSLStatePostEnter)
      .Describe("At the state's first update with no transition running: once the way in is done.")
      .Method("OnSLTransitionFromStateUpdate(animator, stateInfo, layerIndex)",
              &LuaBehaviour::OnSLTransitionFromStateUpdate)
      .Describe("At each update of a transition out of the state.")
      .Method("OnSLStateNoTransitionUpdate(animator, stateInfo, layerIndex)",
              &LuaBehaviour::OnSLStateNoTransitionUpdate)
      .Describe("At each later update with no transition running.")
      .Method("OnSLTransitionToStateUpdate(animator, stateInfo, layerIndex)",
              &LuaBehaviour::OnSLTransitionToStateUpdate)
      .Describe("At each update of a transition into the state.")
      .Method("OnSLStatePreExit(animator, stateInfo, layerIndex)", &LuaBehaviour::OnSLStatePreExit)
      .Describe("At the first update of the transition out of the state, once it has been entered.")
      .Method("OnSLStateExit(animator, stateInfo, layerIndex)", &LuaBehaviour::OnSLStateExit)
      .Describe("When the state is left.");
}

// The three defaults of `LoadImage` belong to its last three parameters: `LoadImage(url, name, f)`
// runs with `isPublic` true and `isForceRefresh` false, and the default between them is for
// `relativePath`. A parameter added at the end needs a default of its own, or these would shift by
// one.
void DeclareCoroutineRunner() {
  using T = CoroutineRunner;
  // The two captures deliver differently: `CaptureScreenByRect` needs a runner and hands its
  // texture to a callback at the end of the frame, while `CaptureScreenByCamera` is static and
  // returns its rectangle at once. Scripts must not rely on a callback as the only sign that work
  // has ended, since a destroyed runner and a failed download both leave it uncalled.
  lua::Declare<T, engine::Component>("TamrikFramework.Platform.CoroutineRunner")
      .DescribeType(
          "Waits, captures and picture downloads for scripts. They end without their callbacks "
          "when the component is destroyed or its object deactivated.")
      .Method("YieldAndCallback(toYield, callback)", &T::YieldAndCallback)
      .Describe(
          "Waits for `toYield` (a routine, an operation or a `Waitable`; nil waits one frame), "
          "then calls `callback()`.")
      .Method("CaptureScreenByRect(rect, savePathName, callback)", &T::CaptureScreenByRect)
      .Describe(
          "At the end of this frame, `callback(texture)` gets the screen's pixels in `rect` (from "
          "the bottom left), the right way up; what lies outside the screen is transparent. With a "
          "`savePathName` the capture is also written there as PNG, saved by rename, never half "
          "written.")
      .Static("CaptureScreenByCamera(camera, rect, savePathName)", &T::CaptureScreenByCamera)
      .Describe(
          "Draws the camera's view at the rectangle's size now and gives the rectangle of that "
          "image, written as PNG too with a `savePathName`.")
      .Method("LoadImage(url, resName, callback, isPublic, relativePath, isForceRefresh)",
              &T::LoadImage)
      .Defaults(true, "", false)
      .Describe(
          "`callback(texture)` gets the picture `resName` from the cache, or else from `url` into "
          "the cache as PNG (a JPEG included). `isPublic` (true by default) uses the cache that "
          "games share, else the game's own, to whose path `relativePath` is appended as it is (a "
          "sub-folder starts with \"/\"). `isForceRefresh` downloads it again. An empty `resName` "
          "leaves the cache out. A request that fails is logged and not called back; a file that "
          "is no picture gives nil.");

  using E = CoroutineRunnerExporter;
  // Both entries are static fields, so a script reads them from the type itself and needs no
  // instance. Unlike the runner, the exporter is declared without a component base.
  lua::Declare<E>("TamrikFramework.Platform.CoroutineRunnerExporter")
      .StaticField("LuaCallableTypes", &E::LuaCallableTypes)
      .Describe(
          "The waits that scripts can create: `WaitForSeconds`, `WaitForEndOfFrame`, "
          "`WaitForFixedUpdate`. For scripts to read; nothing needs it.")
      .StaticField("LuaDelegateTypes", &E::LuaDelegateTypes)
      .Describe(
          "Kinds of callback by their signatures, for scripts to read: any Lua function becomes a "
          "callback of any of them.");
}

}  // namespace

// The one function here that other files can call. A new group of script types has to be declared
// from here, directly or through one of these calls, or scripts will not see it by this route.
void DeclareScriptingTypes() {
  DeclareStateHost();
  DeclareLuaBehaviour();
  DeclareAnimatorBridges();
  DeclareScriptUtilities();
  DeclareParameterLists();
  DeclareCoroutineRunner();
}

}  // namespace tamrik
