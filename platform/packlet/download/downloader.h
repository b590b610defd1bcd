#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/client.h"
#include "platform/packlet/download/bundle_cache.h"
#include "platform/packlet/download/download_progress.h"
#include "platform/packlet/format/bundle.h"

namespace tamrik::packlet {

/// Fetches, checks and caches content on a few threads of its own, in the order asked.
///
/// Main thread only. Each fetch is answered once, on the main thread in a later frame, unless the
/// downloader is destroyed first.
class Downloader {
 public:
  /// Receives what was fetched, or null and the reason.
  template <class Content>
  using Answer = std::function<void(std::shared_ptr<const Content>, const std::string& failure)>;

  /// How many fetches go on at once, each on a thread of its own.
  static constexpr size_t maxWorkers = 4;

  Downloader() = default;
  ~Downloader();

  void FetchCatalog(std::string url, Answer<Catalog> answer);

  /// From the cache if it has a sound copy. A bundle that cannot be cached counts as failed.
  void FetchBundle(std::string url, std::shared_ptr<const BundleEntry> entry, BundleCache cache,
                   Answer<Bundle> answer);

  /// Fails the requests in flight. Those still queued go ahead.
  void AbortRequests();

  DownloadProgress Progress() const;

 private:
  template <class Content, class Fetch>
  void Enqueue(Fetch fetch, Answer<Content> answer);

  // On the workers.
  void Work();
  std::shared_ptr<const Bundle> ObtainBundle(const std::string& url, const BundleEntry& entry,
                                             const BundleCache& cache);
  std::string Get(
      const std::string& url, uint64_t mostBytes,
      const std::function<void(size_t)>& onReceived = [](size_t) {});

  http::Client _client;
  std::atomic<int> _pending = 0;
  std::atomic<uint64_t> _receivedBytes = 0;
  uint64_t _totalBytes = 0;
  /// Answers that are already posted hold it weakly.
  const std::shared_ptr<bool> _alive = std::make_shared<bool>();

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<std::function<void()>> _jobs;
  std::vector<std::shared_ptr<http::Transfer>> _requests;
  bool _stopping = false;
  std::vector<std::jthread> _workers;
};

}  // namespace tamrik::packlet
