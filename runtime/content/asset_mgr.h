#pragma once

#include <map>

#include "platform/engine/routines/routine.h"
#include "platform/packlet/load_handle.h"
#include "runtime/core/mono_singleton.h"

namespace tamrik {

/// The asset cache: loads catalogs and their labelled scripts, and keeps each loaded asset under
/// its asset path until it is released.
///
/// A `packagePath` is a path inside the running game's folder or, with `useAssetPath` off, a whole
/// asset path.
class AssetMgr final : public MonoSingleton<AssetMgr> {
 public:
  using ReleaseMethod = Callback<void(packlet::Handle)>;

  /// The start-up hook: has bundles fetched from the running game's or their component's server.
  static void SetInternalIdTransform();

  /// The launch's content start-up: sets up the caches, then loads the game as a component.
  engine::Routine Initialize(std::string luaLabel, Action succeedCallback = {},
                             Action failCallback = {});

  /// Points the download cache and the picture caches at the running game's folders.
  engine::Routine ConfigMobileWritablePath();

  /// Loads a catalog and every asset of a label. A run that fails keeps the assets that did load.
  engine::Routine LoadComponent(std::string catalogUrl, std::string luaLabel,
                                bool skipLoadCatalog = false, Action succeedCallback = {},
                                Action failCallback = {});
  void UnloadComponent(const std::string& luaLabel);

  /// `GetAssetCache` tells the outcome. A path that failed stays failed until it is cleared.
  engine::Routine LoadAssetAsync(std::string packagePath, const lua::Type& type);

  /// Null if it is not cached, or failed to load.
  std::shared_ptr<Object> GetAssetCache(const std::string& packagePath,
                                        bool useAssetPath = true) const;
  void ClearAssetCache(const std::string& packagePath, bool useAssetPath = true);

  /// Unset for a type that no asset can have.
  ReleaseMethod GetReleaseMethod(const lua::Type& type) const;

  /// The caller supplies the ';' in front. Returns the new list of script folders.
  std::string AddLuaScriptPath(const std::string& path);

  /// At a game's end: destroys every active object but those that finish the exit, releases all
  /// that is cached and forgets the catalogs.
  void Cleanup();

 private:
  /// The progress of one run of `LoadComponent`.
  struct LabelLoad {
    size_t finished = 0;
    bool failed = false;
  };

  static std::string MyCustomTransform(const packlet::Location& location);

  void LoadScript(const std::string& assetPath, std::shared_ptr<LabelLoad> progress);
  engine::Routine LoadOne(std::string packagePath, const lua::Type* type);
  void Store(const std::string& assetPath, packlet::Handle handle, const lua::Type& type);
  /// False if its type has no release method; it leaves the cache all the same.
  bool Evict(const std::string& assetPath);
  void EvictOrWarn(const std::string& assetPath);
  std::vector<std::string> CachedPaths() const;

  /// From a label to the URL that its bundles are served under. Kept for the life of the process.
  static inline std::map<std::string, std::string> componentUrlCache;

  /// The labels whose assets have all loaded.
  std::map<std::string, packlet::Handle> componentScriptsLocationHandleCache;
  // By asset path; both always have the same keys.
  std::map<std::string, packlet::Handle> componentScriptsHandleCache;
  std::map<std::string, const lua::Type*> componentScriptsTypeCache;
};

}  // namespace tamrik
