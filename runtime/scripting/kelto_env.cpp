/*
 * Runs a game's scripts in a single Lua state, held by the file-level luaEnv. StartGame chooses
 * the entry modules by what the asset cache holds, builds a state and runs "require" chunks, whose
 * modules CustomLoader looks up in that same cache. An exception from a chunk is logged in
 * SafeDoString and goes no further. Cleanup closes the state before it unloads assets and the
 * engine, then starts the unload timer, which the next StartGame stops.
 */
#include "runtime/scripting/kelto_env.h"

#include "platform/base/text.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/engine.h"
#include "platform/engine/system.h"
#include "platform/lua/modules/modules.h"
#include "runtime/content/asset_mgr.h"
#include "runtime/core/diagnostics/profiler_counter.h"
#include "runtime/core/path_utils.h"
#include "runtime/core/settings.h"
#include "runtime/scripting/unload_timer.h"

namespace tamrik {
namespace {

// Never destroyed: a process that ends must not run a game's finalizers.
auto& luaEnv = *new std::unique_ptr<lua::State>;

/// Systems go after every scene object, so scripts still get their `OnDestroy`.
struct RetireStateOnUnload final : engine::System {
  ~RetireStateOnUnload() override {
    if (luaEnv) luaEnv->Retire();
  }
};

void LogScriptFailure(const std::exception& failure) {
  LogError("kelto exception : {}\n {}", failure.what(), TraceOf(failure));
}

bool IsCached(const std::string& packagePath) {
  return AssetMgr::Instance().GetAssetCache(packagePath) != nullptr;
}

std::shared_ptr<Object> FindModule(const std::string& filepath, const std::string& folder) {
  const AssetMgr& cache = AssetMgr::Instance();
  // CustomLoader has already turned dots into slashes and added the ending; the "comp:" prefix has
  // no dot, so it is still there to test.
  if (filepath.starts_with("comp:"))
    return cache.GetAssetCache(PathUtils::ConvertComponentScriptPath(filepath, folder), false);
  const std::string candidate = PathUtils::Join(folder, filepath);
  return cache.GetAssetCache(KeltoEnv::RunInWindowsEditor ? ReplaceAll(candidate, "\\", "/")
                                                          : candidate);
}

}  // namespace

void KeltoEnv::StartGame() {
  StopUnloadTimer();
  if (IsCached("Lua/TamrikFramework/TamrikFrameworkMain.lua.bytes") &&
      IsCached("Lua/Game/GameMain.lua.bytes")) {
    InitLuaEnv();
    // If this module fails with an exception, SafeDoString logs it and the next one is still
    // required.
    LoadScript("TamrikFramework.TamrikFrameworkMain");
    LoadScript("Game.GameMain");
  } else if (IsCached("Lua/GameMain.lua.bytes")) {
    InitLuaEnv();
    LoadScript(Settings::LuaGameEntry);
  } else {
    LogError("游戏入口函数未找到");
    onEntryMissing();
  }
}

void KeltoEnv::Cleanup() { StartRoutine(CoUnloadApp()); }

void KeltoEnv::Dispose() {
  PrintLine("KeltoEnv Mgr >> Dispose.");
  DisposeUnloadTimer();
}

lua::State* KeltoEnv::GetLuaEnv() { return luaEnv && luaEnv->IsUsable() ? luaEnv.get() : nullptr; }

void KeltoEnv::InitLuaEnv() {
  if (luaEnv) {
    LogError("luaEnv isnot null");
    DestroyLuaEnv();
  }
  engine::GetSystem<RetireStateOnUnload>();
  luaEnv = std::make_unique<lua::State>();
  // Looks at luaEnv at each call instead of keeping the state, so it gives 0 once the state is
  // closed.
  ProfilerCounter::scriptHeapBytes = [] { return luaEnv ? luaEnv->BytesInUse() : 0; };
  luaEnv->AddLoader(CustomLoader);
  luaEnv->AddModule("rapidjson", lua::OpenJsonModule);
  luaEnv->AddModule("pb", lua::OpenProtobufModule);
}

void KeltoEnv::DestroyLuaEnv() {
  // Taken out first: a finalizer may ask for the state, or start another game.
  std::unique_ptr<lua::State> closing = std::move(luaEnv);
  try {
    if (closing) closing->Close();
  } catch (const Error& failure) {
    luaEnv = std::move(closing);
    LogScriptFailure(failure);
  }
}

void KeltoEnv::LoadScript(std::string_view scriptName) {
  SafeDoString(fmt::format("require('{}')", scriptName));
}

void KeltoEnv::SafeDoString(const std::string& scriptContent) {
  if (!luaEnv) return LogError("luaEnv is null");
  try {
    luaEnv->Run(scriptContent, "chunk");
  } catch (const std::exception& failure) {
    LogScriptFailure(failure);
  }
}

std::optional<std::string> KeltoEnv::CustomLoader(std::string& filepath) {
  // "Game.GameMain" becomes "Game/GameMain.lua.bytes". The parameter is a reference, so the caller
  // sees the new path too.
  filepath = ReplaceAll(filepath, ".", "/") + ".lua.bytes";
  // Folders are tried in the order of the setting and the first text asset wins; an asset of
  // another type is passed over, since the cast gives null.
  for (const std::string& folder : Split(Settings::LuaScriptsFolder, ';')) {
    const auto script = std::dynamic_pointer_cast<engine::TextAsset>(FindModule(filepath, folder));
    if (script) return script->Bytes();
  }
  return std::nullopt;
}

engine::Routine KeltoEnv::CoUnloadApp() {
  co_await engine::WaitForEndOfFrame();
  // Closed before the unused assets are unloaded, so that what only the scripts held on to can go
  // as well.
  DestroyLuaEnv();
  co_await engine::WaitForEndOfFrame();
  engine::UnloadUnusedAssets();
  co_await engine::WaitForEndOfFrame();
  engine::TrimMemory();
  co_await engine::WaitForEndOfFrame();
  engine::RequestUnload();
  StartUnloadTimer();
}

void KeltoEnv::Update() {
  if (luaEnv) luaEnv->Tick();
}

}  // namespace tamrik
