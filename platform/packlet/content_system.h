#pragma once

#include <unordered_set>

#include "platform/engine/scene/transform.h"
#include "platform/engine/system.h"
#include "platform/packlet/asset_library.h"
#include "platform/packlet/load_handle.h"

namespace tamrik::packlet {

/// What stands behind `Packlet`, whose header describes the operations. It goes, threads and all,
/// when the engine unloads; loads that are under way then never end.
class ContentSystem final : public engine::System {
 public:
  ContentSystem();

  Handle LoadCatalog(const std::string& url);
  void ClearCatalogs();

  Handle LoadLocations(const std::string& label) const;
  Handle MeasureDownload(const std::string& key) const;
  Handle LoadAsset(const std::string& path, const lua::Type& type);
  Handle Instantiate(const std::string& path, engine::Transform* parent);

  void Release(const Handle& handle);
  bool ReleaseInstance(const Object& instance);

  Downloader downloader;
  BundleStore bundles;

 private:
  /// Takes an asset that has been loaded for a handle.
  using Delivery = std::function<void(const Handle&, AssetShare)>;

  Handle Load(const std::string& path, const lua::Type& type, Delivery delivery);
  void Keep(const Handle& handle, AssetShare share, std::shared_ptr<Object> result);
  void ReleaseDestroyedInstances();

  void BeginFrame() override;
  void UnloadUnusedAssets() override { ReleaseDestroyedInstances(); }

  CatalogIndex _catalogs;
  AssetLibrary _library{_catalogs, bundles};
  /// The last steps of the loads whose bundles have all arrived or failed.
  std::vector<std::function<void()>> _due;
  std::unordered_set<Handle> _unreleased;
  /// By instance id.
  std::map<int, Handle> _instances;
  size_t _instancesAfterSweep = 0;
};

}  // namespace tamrik::packlet
