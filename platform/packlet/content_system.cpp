/*
 * Turns requests for catalogs, asset lists and assets into handles that end when the work does. An
 * asset load opens the bundles it needs, queues its last step and runs that step at the start of a
 * frame, where the asset is obtained and kept on the handle. Releasing a handle undoes this at
 * whatever stage the load has reached.
 */
#include "platform/packlet/content_system.h"

#include <utility>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/instantiate.h"
#include "platform/engine/scene/scene.h"

namespace tamrik::packlet {
namespace {

/// Ends a handle by how `step` ends, unless it has been released meanwhile.
void Conclude(LoadHandle& handle, const std::function<void()>& step) {
  // Release fails a handle that is still loading, so a late step neither obtains an asset nor
  // records anything for it.
  if (handle.IsDone()) return;
  try {
    step();
  } catch (const std::exception& failure) {
    LogWarning("{}", failure.what());
    handle.Fail(failure.what());
  }
  handle.Succeed();
}

}  // namespace

// The downloader is declared before the store, so it exists when the store is built and outlives
// it.
ContentSystem::ContentSystem() : bundles(downloader, BundleCache(engine::CacheFolder())) {}

Handle ContentSystem::LoadCatalog(const std::string& url) {
  const auto handle = std::make_shared<LoadHandle>();
  downloader.FetchCatalog(url, [=, this](auto catalog, const std::string& failure) {
    Conclude(*handle, [&] {
      if (!catalog) throw Error("cannot fetch {}: {}", url, failure);
      _catalogs.Add(url, catalog);
    });
  });
  return handle;
}

void ContentSystem::ClearCatalogs() {
  _catalogs = {};
  bundles.CloseAll();
}

Handle ContentSystem::LoadLocations(const std::string& label) const {
  const auto handle = std::make_shared<LoadHandle>();
  for (std::string& path : _catalogs.AssetsLabelled(label)) {
    handle->_locations.push_back({std::move(path)});
  }
  handle->Succeed();
  return handle;
}

Handle ContentSystem::MeasureDownload(const std::string& key) const {
  const auto handle = std::make_shared<LoadHandle>();
  Conclude(*handle, [&] {
    std::vector<std::string> paths = _catalogs.AssetsLabelled(key);
    // A key that labels no asset is taken for the path of a single asset.
    if (paths.empty()) paths = {key};
    std::vector<BundleEntryPointer> needed;
    for (const std::string& path : paths) {
      std::ranges::copy(_catalogs.BundlesNeededBy(path), std::back_inserter(needed));
    }
    handle->_size = static_cast<int64_t>(bundles.DownloadSize(needed));
  });
  return handle;
}

Handle ContentSystem::LoadAsset(const std::string& path, const lua::Type& type) {
  // The share is copied, not moved, because the same call also reads the object through it.
  return Load(path, type, [this](const Handle& handle, AssetShare share) {
    Keep(handle, share, share->object);
  });
}

Handle ContentSystem::Instantiate(const std::string& path, engine::Transform* parent) {
  // Once the parent is destroyed, the reference looks the same as no parent at all, so a flag
  // remembers which was meant.
  const auto delivery = [this, path, hasParent = parent != nullptr, parent = Ref(parent)](
                            const Handle& handle, AssetShare share) {
    if (hasParent && !parent) throw Error("the parent for {} was destroyed while it loaded", path);
    const auto instance =
        engine::InstantiateDetached(static_cast<engine::SceneObject&>(*share->object));

    // On record before it wakes, since it may release itself at once.
    if (_instances.size() > 2 * _instancesAfterSweep) ReleaseDestroyedInstances();
    Keep(handle, std::move(share), instance);
    _instances[instance->InstanceId()] = handle;
    instance->EnterScene(parent.Lock().get());
  };
  return Load(path, lua::TypeOf<engine::SceneObject>(), delivery);
}

// Takes a handle that is loading, loaded or already released: a step whose part of the result is
// absent has nothing to undo.
void ContentSystem::Release(const Handle& handle) {
  const Handle kept = handle;  // The argument may be one of those erased here.
  _unreleased.erase(kept);
  // Emptied before the instance is destroyed, so that a nested release finds nothing left to
  // destroy.
  const std::shared_ptr<Object> object = std::exchange(kept->_object, nullptr);
  // Only instances are destroyed. A plain asset has no entry in the map and merely loses this
  // handle's share.
  if (object && _instances.erase(object->InstanceId())) engine::Destroy(*object);
  kept->_share = nullptr;
  kept->_locations.clear();
  kept->_size = 0;
  kept->Fail("it was released before it had loaded");
}

bool ContentSystem::ReleaseInstance(const Object& instance) {
  const auto found = _instances.find(instance.InstanceId());
  if (found == _instances.end()) return false;
  Release(found->second);
  return true;
}

Handle ContentSystem::Load(const std::string& path, const lua::Type& type, Delivery delivery) {
  const auto handle = std::make_shared<LoadHandle>();
  // Keeps the type's address, not a copy, so the type must outlive the load.
  const auto finish = [=, this, type = &type] {
    Conclude(*handle, [&] { delivery(handle, _library.Obtain(path, *type)); });
  };

  // Neither an asset that is loaded nor one that is unknown has anything to wait for.
  if (_library.Find(path, type) || !_catalogs.Has(path)) {
    finish();
    return handle;
  }
  bundles.Open(_catalogs.BundlesNeededBy(path), [=, this](const std::string& failure) {
    // Nothing is obtained inside the store's callback: success and failure both wait for
    // BeginFrame.
    _due.push_back([=] { failure.empty() ? finish() : handle->Fail(failure); });
  });
  return handle;
}

// The set holds the handle itself, so the asset stays loaded even if the caller drops its own
// copy.
void ContentSystem::Keep(const Handle& handle, AssetShare share, std::shared_ptr<Object> result) {
  handle->_share = std::move(share);
  handle->_object = std::move(result);
  _unreleased.insert(handle);
}

// An instance that was destroyed, not released, should not keep its template loaded for ever.
void ContentSystem::ReleaseDestroyedInstances() {
  // Walks a copy, because Release erases from the map.
  for (const auto& [id, handle] : std::map(_instances)) {
    if (!handle->Asset()) Release(handle);
  }
  // Sets the next threshold: with 10 instances left, Instantiate sweeps again once it finds 21 on
  // record.
  _instancesAfterSweep = _instances.size();
}

void ContentSystem::BeginFrame() {
  // The queue is emptied first, so a step that queues another leaves it for the next frame and
  // does not disturb this loop.
  for (const auto& step : std::exchange(_due, {})) step();
}

}  // namespace tamrik::packlet
