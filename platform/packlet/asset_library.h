#pragma once

#include <map>

#include "platform/engine/assets/import.h"
#include "platform/packlet/bundle_store.h"

namespace tamrik::packlet {

/// An imported asset. The shares in it are its reference count: one for each load handle, and one
/// for each loaded asset that refers to it.
struct LoadedAsset {
  std::shared_ptr<Object> object{};
  std::vector<std::shared_ptr<const LoadedAsset>> dependencies{};
  /// Tells it from the asset of the same path in a later catalog.
  std::string bundleDigest;
};

using AssetShare = std::shared_ptr<const LoadedAsset>;

/// Imports assets from the open bundles, once for as long as anyone has a share in them.
class AssetLibrary final : private engine::AssetSource {
 public:
  AssetLibrary(const CatalogIndex& catalogs, const BundleStore& bundles)
      : _catalogs(catalogs), _bundles(bundles) {}

  /// Null unless it is loaded.
  AssetShare Find(const std::string& path, const lua::Type& wanted) const;

  /// Imports it, and what it refers to, unless it is loaded. Fails if any of that fails.
  AssetShare Obtain(const std::string& path, const lua::Type& wanted);

 private:
  struct Import {
    std::string path;
    const lua::Type* wanted;
    std::shared_ptr<LoadedAsset> asset;
  };

  std::shared_ptr<Object> Load(const std::string& path, const lua::Type& wanted) override;
  AssetShare ImportAfresh(const std::string& path, const lua::Type& wanted);

  const CatalogIndex& _catalogs;
  const BundleStore& _bundles;
  /// Each under the type it has, and under every other that it was asked for as.
  std::map<std::pair<std::string, const lua::Type*>, std::weak_ptr<const LoadedAsset>> _loaded;
  /// Those under way: each is waiting for the next.
  std::vector<Import> _imports;
};

}  // namespace tamrik::packlet
