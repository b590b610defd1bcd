/*
 * Opens bundles by digest and tells each caller when all of its bundles are settled. `Open` puts
 * one shared `Waiter` on the list of every missing bundle, `Fetch` starts the download, and
 * `Settle` stores the content and counts the waiters down.
 */
#include "platform/packlet/bundle_store.h"

#include <set>

#include "platform/base/error.h"
#include "platform/base/log.h"

namespace tamrik::packlet {

void BundleStore::Open(const std::vector<BundleEntryPointer>& bundles, Outcome outcome) {
  // It counts this call too, so that a bundle that fails on the spot cannot report early.
  const auto waiter = std::make_shared<Waiter>(Waiter{1, "", std::move(outcome)});
  for (const BundleEntryPointer& bundle : bundles) {
    if (_open.contains(bundle->sha256)) continue;
    auto& waiters = _awaited[bundle->sha256];
    waiters.push_back(waiter);
    ++waiter->remaining;
    // Only the first waiter starts a fetch; later ones join it. `Fetch` may settle on the spot and
    // remove the list, so `waiters` must not be used after this.
    if (waiters.size() == 1) Fetch(bundle);
  }
  // Gives up the call's own count. With two bundles missing, `remaining` went from 1 to 3 and now
  // needs both to settle; with none missing, the outcome runs here.
  waiter->CountDown();
}

const Bundle& BundleStore::Get(const BundleEntry& bundle) const {
  const auto found = _open.find(bundle.sha256);
  if (found == _open.end()) throw Error("nothing has been loaded from {} yet", bundle.id);
  return *found->second;
}

uint64_t BundleStore::DownloadSize(const std::vector<BundleEntryPointer>& bundles) const {
  std::set<std::string> counted;
  uint64_t size = 0;
  for (const BundleEntryPointer& bundle : bundles) {
    // Bundles with the same digest are counted once.
    if (counted.insert(bundle->sha256).second && !cache.Holds(*bundle)) size += bundle->size;
  }
  return size;
}

void BundleStore::Fetch(const BundleEntryPointer& bundle) {
  std::string url = bundle->id;
  try {
    if (transform) url = transform({bundle->id, Location::ResourceType::AssetBundle});
  } catch (const std::exception& failure) {
    return Settle(*bundle, nullptr, fmt::format("cannot locate {}: {}", url, failure.what()));
  }
  // The callback holds its own copy of the bundle pointer, which keeps the entry alive until the
  // download ends.
  _downloader.FetchBundle(url, bundle, cache, [=, this](auto content, const std::string& failure) {
    Settle(*bundle, content, content ? "" : fmt::format("cannot fetch {}: {}", url, failure));
  });
}

void BundleStore::Settle(const BundleEntry& bundle, std::shared_ptr<const Bundle> content,
                         std::string failure) {
  if (content) {
    _open[bundle.sha256] = std::move(content);
  } else {
    LogWarning("{}", failure);
  }
  // The list is taken out before any outcome runs, because an outcome may call `Open` again and
  // change `_awaited`. The digest must have an entry here.
  const auto waiters = std::move(_awaited.extract(bundle.sha256).mapped());
  for (const auto& waiter : waiters) waiter->CountDown(failure);
}

void BundleStore::Waiter::CountDown(const std::string& bundleFailure) {
  // The first failure is kept; later successes and failures leave it alone.
  if (failure.empty()) failure = bundleFailure;
  if (--remaining == 0) outcome(failure);
}

}  // namespace tamrik::packlet
