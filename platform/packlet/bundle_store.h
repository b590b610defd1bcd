#pragma once

#include <map>

#include "platform/packlet/catalog_index.h"
#include "platform/packlet/download/downloader.h"
#include "platform/packlet/location.h"

namespace tamrik::packlet {

/// The bundles that are open, or on their way. However many loads need one, it is fetched once.
class BundleStore {
 public:
  /// `failure` is empty on success.
  using Outcome = std::function<void(const std::string& failure)>;

  BundleStore(Downloader& downloader, BundleCache cache)
      : cache(std::move(cache)), _downloader(downloader) {}

  /// Reports once every one of `bundles` has arrived or failed: at once if all are open already. A
  /// bundle that failed is fetched again the next time.
  void Open(const std::vector<BundleEntryPointer>& bundles, Outcome outcome);

  /// Fails unless it is open.
  const Bundle& Get(const BundleEntry& bundle) const;

  /// How many bytes opening these would download.
  uint64_t DownloadSize(const std::vector<BundleEntryPointer>& bundles) const;

  void CloseAll() { _open.clear(); }

  BundleCache cache;
  InternalIdTransform transform;

 private:
  struct Waiter {
    size_t remaining;
    std::string failure;
    Outcome outcome;

    void CountDown(const std::string& bundleFailure = "");
  };

  void Fetch(const BundleEntryPointer& bundle);
  void Settle(const BundleEntry& bundle, std::shared_ptr<const Bundle> content,
              std::string failure);

  Downloader& _downloader;
  // Both by digest.
  std::map<std::string, std::shared_ptr<const Bundle>> _open;
  std::map<std::string, std::vector<std::shared_ptr<Waiter>>> _awaited;
};

}  // namespace tamrik::packlet
