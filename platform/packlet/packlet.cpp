#include "platform/packlet/packlet.h"

#include "platform/packlet/content_system.h"

namespace tamrik::packlet {
namespace {

ContentSystem& Content() { return engine::GetSystem<ContentSystem>(); }

/// For what has nothing to do, rather than fails, when the engine is not loaded.
ContentSystem* FindContent() { return engine::FindSystem<ContentSystem>(); }

}  // namespace

void Packlet::SetInternalIdTransform(InternalIdTransform transform) {
  Content().bundles.transform = std::move(transform);
}

void Packlet::SetCacheFolder(const std::filesystem::path& folder) {
  Content().bundles.cache = BundleCache(folder);
  Content().bundles.cache.Prepare();
}

Handle Packlet::LoadContentCatalogAsync(const std::string& url) {
  return Content().LoadCatalog(url);
}

void Packlet::ClearCatalogs() {
  if (ContentSystem* content = FindContent()) content->ClearCatalogs();
}

Handle Packlet::LoadResourceLocationsAsync(const std::string& label) {
  return Content().LoadLocations(label);
}

Handle Packlet::GetDownloadSizeAsync(const std::string& key) {
  return Content().MeasureDownload(key);
}

Handle Packlet::LoadAssetAsync(const std::string& assetPath, const lua::Type& type) {
  return Content().LoadAsset(assetPath, type);
}

Handle Packlet::InstantiateAsync(const std::string& assetPath, engine::Transform* parent) {
  return Content().Instantiate(assetPath, parent);
}

void Packlet::Release(const Handle& handle) {
  ContentSystem* content = FindContent();
  if (content && handle) content->Release(handle);
}

bool Packlet::ReleaseInstance(const Object& instance) {
  ContentSystem* content = FindContent();
  return content && content->ReleaseInstance(instance);
}

void Packlet::StopAllDown() {
  if (ContentSystem* content = FindContent()) content->downloader.AbortRequests();
}

DownloadProgress Packlet::Progress() {
  const ContentSystem* content = FindContent();
  return content ? content->downloader.Progress() : DownloadProgress();
}

}  // namespace tamrik::packlet
