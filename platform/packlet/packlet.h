#pragma once

#include <filesystem>

#include "platform/packlet/download/download_progress.h"
#include "platform/packlet/load_handle.h"

namespace tamrik::lua {
class Type;
}

namespace tamrik::engine {
class Transform;
}

namespace tamrik::packlet {

/// Content delivery: loads assets by path from the bundles that catalogs list.
///
/// A load reports failure through its handle, and the reason as a warning in the log. Everything,
/// the settings included, is forgotten when the engine unloads. Main thread only.
class Packlet {
 public:
  Packlet() = delete;

  static void SetInternalIdTransform(InternalIdTransform transform);

  /// Bundles are cached there from now on, in place of the engine's cache folder. Fails if the
  /// folder cannot be made, and then so will every download.
  static void SetCacheFolder(const std::filesystem::path& folder);

  /// The handle needs no release.
  static Handle LoadContentCatalogAsync(const std::string& url);

  /// Nothing can be resolved any more; what is loaded stays with those who hold it.
  static void ClearCatalogs();

  /// Of every asset that carries the label; possibly none.
  static Handle LoadResourceLocationsAsync(const std::string& label);

  /// How much loading a label's assets, or else the asset of that path, would download.
  static Handle GetDownloadSizeAsync(const std::string& key);

  /// Done at once, and successfully, only if the asset is loaded already.
  static Handle LoadAssetAsync(const std::string& assetPath, const lua::Type& type);

  /// Loads a template and copies it into the scene. Releasing the handle destroys the copy.
  static Handle InstantiateAsync(const std::string& assetPath, engine::Transform* parent = nullptr);

  /// A load that is under way fails. Null, and a handle that is released already, are ignored.
  static void Release(const Handle& handle);

  /// Releases the handle that made `instance`. False, with nothing done, if none did.
  static bool ReleaseInstance(const Object& instance);

  /// Fails the requests in flight. Those still queued go ahead.
  static void StopAllDown();

  static DownloadProgress Progress();
};

}  // namespace tamrik::packlet
