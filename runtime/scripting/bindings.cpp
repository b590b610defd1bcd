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

void DeclareStateHost() {
  DeclareService<KeltoEnv>("TamrikFramework.Platform.KeltoEnv")
      .StaticField("RunInWindowsEditor", &KeltoEnv::RunInWindowsEditor)
      .Static("GetLuaEnv", &LuaEnv::Current)
      .Method("StartGame", &KeltoEnv::StartGame)
      .Method("Cleanup", &KeltoEnv::Cleanup);

  lua::Declare<LuaEnv>("Engine.LuaEnv")
      .Property("bytesInUse", &LuaEnv::BytesInUse)
      .Method("DoString(chunk, chunkName)", &LuaEnv::DoString)
      .Defaults("chunk")
      .Method("FullGc", &LuaEnv::FullGc);
}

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
      .Method("OnSLStateEnter(animator, stateInfo, layerIndex)", &LuaBehaviour::OnSLStateEnter)
      .Method("OnSLStatePostEnter(animator, stateInfo, layerIndex)",
              &LuaBehaviour::OnSLStatePostEnter)
      .Method("OnSLTransitionFromStateUpdate(animator, stateInfo, layerIndex)",
              &LuaBehaviour::OnSLTransitionFromStateUpdate)
      .Method("OnSLStateNoTransitionUpdate(animator, stateInfo, layerIndex)",
              &LuaBehaviour::OnSLStateNoTransitionUpdate)
      .Method("OnSLTransitionToStateUpdate(animator, stateInfo, layerIndex)",
              &LuaBehaviour::OnSLTransitionToStateUpdate)
      .Method("OnSLStatePreExit(animator, stateInfo, layerIndex)", &LuaBehaviour::OnSLStatePreExit)
      .Method("OnSLStateExit(animator, stateInfo, layerIndex)", &LuaBehaviour::OnSLStateExit);
}

void DeclareCoroutineRunner() {
  using T = CoroutineRunner;
  lua::Declare<T, engine::Component>("TamrikFramework.Platform.CoroutineRunner")
      .Method("YieldAndCallback(toYield, callback)", &T::YieldAndCallback)
      .Method("CaptureScreenByRect(rect, savePathName, callback)", &T::CaptureScreenByRect)
      .Static("CaptureScreenByCamera(camera, rect, savePathName)", &T::CaptureScreenByCamera)
      .Method("LoadImage(url, resName, callback, isPublic, relativePath, isForceRefresh)",
              &T::LoadImage)
      .Defaults(true, "", false);

  using E = CoroutineRunnerExporter;
  lua::Declare<E>("TamrikFramework.Platform.CoroutineRunnerExporter")
      .StaticField("LuaCallableTypes", &E::LuaCallableTypes)
      .StaticField("LuaDelegateTypes", &E::LuaDelegateTypes);
}

}  // namespace

void DeclareScriptingTypes() {
  DeclareStateHost();
  DeclareLuaBehaviour();
  DeclareAnimatorBridges();
  DeclareScriptUtilities();
  DeclareParameterLists();
  DeclareCoroutineRunner();
}

}  // namespace tamrik
