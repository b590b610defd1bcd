/*
 * Loads content through Packlet and holds the handles of what it caches until eviction releases
 * them. LoadComponent loads a catalog, finds the locations of a label and starts one LoadScript
 * for each; their completion steps store the handles and count up a shared progress that the
 * routine waits on. LoadAssetAsync fills the same cache one asset at a time. Store and Evict are
 * the only ways in and out of it, which keeps the handle and type maps on the same keys.
 * MyCustomTransform gives bundles their server address, using the prefixes that LoadComponent
 * records.
 */
#include "runtime/content/asset_mgr.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/scene/scene.h"
#include "platform/packlet/format/catalog.h"
#include "platform/packlet/packlet.h"
#include "platform/richtext/material_reference_manager.h"
#include "runtime/core/path_utils.h"
#include "runtime/core/settings.h"

namespace tamrik {
namespace {

using engine::Routine;
using packlet::Handle;
using packlet::Packlet;

/// The objects that the runtime needs to finish the exit. Their children are not spared.
constexpr std::string_view sparedNames[] = {"AssetMgr", "KeltoEnv", "TamrikMonoSingleton",
                                            "Main Camera"};

std::string KeyOf(const std::string& packagePath, bool useAssetPath) {
  return useAssetPath ? PathUtils::ConvertPackagePath2AssetPath(packagePath) : packagePath;
}

void RemoveLeftoverObjects() {
  for (const auto& object : engine::Scene::Current().ActiveObjects()) {
    // Destroying one object can take its children along, so a later entry may already be gone.
    // Names must match whole: "Main Camera" is spared, "Main Camera 2" is not.
    if (object->IsDestroyed() || std::ranges::count(sparedNames, object->Name()) > 0) continue;
    if (!Packlet::ReleaseInstance(*object)) engine::Destroy(object);
  }
}

/// A folder that cannot be made stops nothing here: what then writes into it fails.
void TryToPrepare(const std::function<void()>& prepareFolder) try {
  prepareFolder();
} catch (const std::filesystem::filesystem_error& failure) {
  LogWarning("cannot prepare {}: {}", failure.path1().string(), failure.code().message());
}

}  // namespace

void AssetMgr::SetInternalIdTransform() { Packlet::SetInternalIdTransform(MyCustomTransform); }

std::string AssetMgr::MyCustomTransform(const packlet::Location& location) {
  const std::string& id = location.internalId;
  // Anything but a bundle, and a bundle whose id does not start with "http", keeps its id
  // unchanged.
  if (location.resourceType != packlet::Location::ResourceType::AssetBundle ||
      !id.starts_with("http")) {
    return id;
  }
  // An id without "$" belongs to the running game. One with "$" names a component, and that name
  // must equal the luaLabel given to LoadComponent, since the cache is keyed by it.
  if (!Contains(id, "$")) return ReplaceAll(id, packlet::placeholderPrefix, Settings::GameResUrl);

  const std::string component = PathUtils::GetCatalogComponentName(id);
  const auto prefix = componentUrlCache.find(component);
  if (prefix == componentUrlCache.end()) throw Error("no component '{}' is loaded", component);
  return ReplaceAll(id, packlet::placeholderPrefix, prefix->second);
}

Routine AssetMgr::Initialize(std::string luaLabel, Action succeedCallback, Action failCallback) {
  // The cache folders are set before the first load. The catalog is then skipped unless
  // UseIntegrationMode is on, but its URL still matters, because LoadComponent derives the
  // bundles' prefix from it.
  co_await ConfigMobileWritablePath();
  co_await Instance().LoadComponent(Settings::GameResCatalogUrl, luaLabel,
                                    !Settings::UseIntegrationMode, succeedCallback, failCallback);
}

Routine AssetMgr::ConfigMobileWritablePath() {
  const std::string downloads = PathUtils::GetMobileWritablePath(Settings::GameName());
  Settings::CachePublicTextrueResPath = PathUtils::GetMobileWritablePath("gameCommonPicRes");
  Settings::CachePrivateTextrueResPath = downloads;
  // Two separate calls, so that a failure to make the picture folder does not keep the download
  // cache from being set.
  TryToPrepare([] { std::filesystem::create_directories(Settings::CachePublicTextrueResPath); });
  TryToPrepare([&] { Packlet::SetCacheFolder(downloads); });
  co_return;
}

Routine AssetMgr::LoadComponent(std::string catalogUrl, std::string luaLabel, bool skipLoadCatalog,
                                Action succeedCallback, Action failCallback) {
  const auto progress = std::make_shared<LabelLoad>();
  if (!skipLoadCatalog) {
    const Handle catalog = Packlet::LoadContentCatalogAsync(catalogUrl);
    co_await catalog;
    progress->failed = !catalog->Succeeded();
  }

  Handle locations = Packlet::LoadResourceLocationsAsync(luaLabel);
  // Captures the variable, not its value: an early exit releases the locations, while the swap at
  // the end changes what is released.
  const ScopeExit releaseUnlessKept = [&] { Packlet::Release(locations); };
  co_await locations;
  if (componentScriptsLocationHandleCache.contains(luaLabel)) co_return succeedCallback();

  if (!Contains(catalogUrl, "/")) co_return failCallback();
  // Recorded before the loads start, because MyCustomTransform throws for a component without an
  // entry here.
  componentUrlCache[luaLabel] = PathUtils::GetCatalogUrlPrefix(catalogUrl);

  for (const auto& location : locations->Locations()) LoadScript(location.internalId, progress);
  // Failed loads count as finished too, so one failure cannot hold up the loop. With no locations
  // it ends at once, as 0 equals 0.
  while (progress->finished != locations->Locations().size()) {
    co_await engine::WaitForFixedUpdate();
  }
  // The label is not recorded, so a later run loads all its assets again, and Store replaces the
  // handles kept from this one.
  if (progress->failed) co_return failCallback();

  // After the swap, releaseUnlessKept gets what the entry held before: a new empty handle, or the
  // one from another run of this label that finished during the wait.
  componentScriptsLocationHandleCache[luaLabel].swap(locations);
  succeedCallback();
}

void AssetMgr::LoadScript(const std::string& assetPath, std::shared_ptr<LabelLoad> progress) {
  const lua::Type& text = lua::TypeOf<engine::TextAsset>();
  const Handle handle = Packlet::LoadAssetAsync(assetPath, text);
  // The handle owns this step, so a share in it here would keep a load that never ends for ever.
  handle->WhenDone([=, &text, self = Ref(this), ended = std::weak_ptr(handle)] {
    const Handle load = ended.lock();
    if (!load->Succeeded()) {
      LogError("{}加载资源失败", assetPath);
      progress->failed = true;
    }
    // A failed load is stored like a good one, which is why a failure lasts until it is cleared or
    // replaced. If the manager is gone, no cache can take the handle, so it is released here.
    self ? self->Store(assetPath, load, text) : Packlet::Release(load);
    // Counted after storing, so that a full count means the handles are already in the cache.
    ++progress->finished;
  });
}

void AssetMgr::UnloadComponent(const std::string& luaLabel) {
  const std::string prefix = PathUtils::P2A("", luaLabel);
  for (const std::string& path : CachedPaths()) {
    if (Contains(path, prefix)) EvictOrWarn(path);
  }
  if (const auto label = componentScriptsLocationHandleCache.extract(luaLabel)) {
    Packlet::Release(label.mapped());
  }
}

Routine AssetMgr::LoadAssetAsync(std::string packagePath, const lua::Type& type) {
  return LoadOne(std::move(packagePath), &type);
}

Routine AssetMgr::LoadOne(std::string packagePath, const lua::Type* type) {
  if (GetAssetCache(packagePath)) co_return;

  const std::string key = PathUtils::ConvertPackagePath2AssetPath(packagePath);
  Handle handle = Packlet::LoadAssetAsync(key, *type);
  const ScopeExit releaseUnlessKept = [&] { Packlet::Release(handle); };
  co_await handle;
  // Another load of this path, or an earlier failure, may already hold the entry. It then stays
  // and releaseUnlessKept releases this handle; otherwise the move leaves only an empty one
  // behind.
  if (!componentScriptsHandleCache.contains(key)) Store(key, std::move(handle), *type);
}

std::shared_ptr<Object> AssetMgr::GetAssetCache(const std::string& packagePath,
                                                bool useAssetPath) const {
  const auto cached = componentScriptsHandleCache.find(KeyOf(packagePath, useAssetPath));
  return cached == componentScriptsHandleCache.end() ? nullptr : cached->second->Asset();
}

void AssetMgr::ClearAssetCache(const std::string& packagePath, bool useAssetPath) {
  Evict(KeyOf(packagePath, useAssetPath));
}

AssetMgr::ReleaseMethod AssetMgr::GetReleaseMethod(const lua::Type& type) const {
  static const ReleaseMethod release = [](const Handle& handle) { Packlet::Release(handle); };
  return type.IsA(lua::TypeOf<Object>()) ? release : nullptr;
}

std::string AssetMgr::AddLuaScriptPath(const std::string& path) {
  // No separator is added and duplicates are not looked for: "a" with ";b" becomes "a;b".
  return Settings::LuaScriptsFolder += path;
}

void AssetMgr::Cleanup() {
  richtext::MaterialReferenceManager::Cleanup();
  RemoveLeftoverObjects();

  LogInfo("开始清理资源引用计数");
  for (const std::string& path : CachedPaths()) {
    LogInfo("开始清理资源引用计数 --{}", path);
    EvictOrWarn(path);
  }
  // The exchange empties the member first, so no label counts as loaded while its locations are
  // released.
  for (const auto& [label, locations] : std::exchange(componentScriptsLocationHandleCache, {})) {
    Packlet::Release(locations);
  }
  Packlet::ClearCatalogs();
  LogInfo("结束清理资源引用计数");
}

void AssetMgr::Store(const std::string& assetPath, Handle handle, const lua::Type& type) {
  // Assigning over an old handle would drop it without releasing it.
  Evict(assetPath);
  componentScriptsHandleCache[assetPath] = std::move(handle);
  componentScriptsTypeCache[assetPath] = &type;
}

bool AssetMgr::Evict(const std::string& assetPath) {
  const auto handle = componentScriptsHandleCache.extract(assetPath);
  // A path that is not cached counts as success, so EvictOrWarn stays silent.
  if (!handle) return true;
  const ReleaseMethod release =
      GetReleaseMethod(*componentScriptsTypeCache.extract(assetPath).mapped());
  release(handle.mapped());
  return bool(release);
}

void AssetMgr::EvictOrWarn(const std::string& assetPath) {
  if (!Evict(assetPath)) LogWarning("packlet assets isnot released successfully: {}", assetPath);
}

// Copies the keys, because callers evict while they walk the list, and erasing from the map would
// invalidate the iterator in use.
std::vector<std::string> AssetMgr::CachedPaths() const {
  std::vector<std::string> paths;
  for (const auto& [path, handle] : componentScriptsHandleCache) paths.push_back(path);
  return paths;
}

}  // namespace tamrik
