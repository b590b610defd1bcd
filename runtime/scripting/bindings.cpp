#include "runtime/scripting/bindings.h"

#include "runtime/core/declare_service.h"
#include "runtime/scripting/component/declare_scripted.h"
#include "runtime/scripting/component/lua_behaviour.h"
#include "runtime/scripting/lua_env.h"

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
      .Property("luaEnv", [](LuaBehaviour&) { return LuaEnv::Current(); })
      .Method("OnAnimatorFrameEvent(param)", &LuaBehaviour::OnAnimatorFrameEvent);
}

}  // namespace

void DeclareScriptingTypes() {
  DeclareStateHost();
  DeclareLuaBehaviour();
}

}  // namespace tamrik
