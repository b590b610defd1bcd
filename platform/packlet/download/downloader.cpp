/*
 * Runs fetches on worker threads and posts their answers to the main thread. Enqueue wraps a fetch
 * and its answer in a job, Work takes jobs in order, and Get does the transfer while the worker
 * waits. The mutex guards the jobs, the open requests and the stop flag; the counters that workers
 * change are atomic.
 */
#include "platform/packlet/download/downloader.h"

#include "platform/base/error.h"
#include "platform/base/main_thread.h"

namespace tamrik::packlet {
namespace {

constexpr uint64_t maxCatalogBytes = 64 << 20;

}  // namespace

// The order matters: the flag stops new requests, the abort wakes workers that wait on old ones,
// and clearing the threads joins them while the members they use still exist. Queued jobs are
// dropped unrun.
Downloader::~Downloader() {
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _changed.notify_all();
  AbortRequests();
  _workers.clear();
}

void Downloader::FetchCatalog(std::string url, Answer<Catalog> answer) {
  Enqueue(
      [=, this] { return std::make_shared<Catalog>(Catalog::Parse(Get(url, maxCatalogBytes))); },
      std::move(answer));
}

void Downloader::FetchBundle(std::string url, std::shared_ptr<const BundleEntry> entry,
                             BundleCache cache, Answer<Bundle> answer) {
  Enqueue([=, this] { return ObtainBundle(url, *entry, cache); }, std::move(answer));
  // Added after Enqueue, which sets the total back to zero when nothing else was pending.
  _totalBytes += entry->size;
}

void Downloader::AbortRequests() {
  const std::lock_guard lock(_mutex);
  for (const auto& request : _requests) request->Abort();
}

DownloadProgress Downloader::Progress() const {
  const int pending = _pending;
  return pending ? DownloadProgress{pending, _receivedBytes, _totalBytes} : DownloadProgress{};
}

template <class Content, class Fetch>
void Downloader::Enqueue(Fetch fetch, Answer<Content> answer) {
  // The first fetch after an idle spell starts the byte counts afresh.
  if (_pending++ == 0) _receivedBytes = _totalBytes = 0;
  // One worker is added per call until there are as many as pending fetches, up to the limit: a
  // third fetch at once gets a third thread, a fifth waits. Threads stay for later fetches.
  if (_workers.size() < std::min<size_t>(_pending, maxWorkers)) {
    _workers.emplace_back([this] { Work(); });
  }

  const std::lock_guard lock(_mutex);
  _jobs.push_back([fetch, answer = std::move(answer), alive = std::weak_ptr(_alive)]() mutable {
    std::shared_ptr<const Content> content;
    std::string failure;
    try {
      // A failure leaves the content null and becomes text, so the exception does not escape the
      // worker.
      content = fetch();
    } catch (const std::exception& error) {
      failure = error.what();
    }
    // The answer moves along, so that what it holds is dropped on the main thread.
    main_thread::Post([alive, failure, content = std::move(content), answer = std::move(answer)] {
      if (!alive.expired()) answer(content, failure);
    });
  });
  _changed.notify_one();
}

void Downloader::Work() {
  for (;;) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _stopping || !_jobs.empty(); });
    // Stopping takes precedence over jobs that are still queued.
    if (_stopping) return;
    const std::function<void()> job = std::move(_jobs.front());
    _jobs.pop_front();
    lock.unlock();

    job();
    --_pending;
  }
}

std::shared_ptr<const Bundle> Downloader::ObtainBundle(const std::string& url,
                                                       const BundleEntry& entry,
                                                       const BundleCache& cache) {
  if (std::optional<std::string> cached = cache.Read(entry)) {
    _receivedBytes += entry.size;
    return std::make_shared<Bundle>(std::move(*cached));
  }

  // The size in the catalog is also the limit, so a longer response is cut off early instead of
  // filling memory.
  std::string bytes = Get(url, entry.size, [this](size_t count) { _receivedBytes += count; });
  if (!entry.Matches(bytes)) throw Error("its size or SHA-256 is not what the catalog says");
  cache.Write(entry, bytes);
  return std::make_shared<Bundle>(std::move(bytes));
}

std::string Downloader::Get(const std::string& url, uint64_t mostBytes,
                            const std::function<void(size_t)>& onReceived) {
  std::string body;
  const auto onBody = [&](std::string_view piece) {
    // Tested before appending: with a limit of 10 and 8 bytes held, a piece of 3 is refused.
    if (body.size() + piece.size() > mostBytes) throw Error("it is over {} bytes long", mostBytes);
    body += piece;
    onReceived(piece.size());
  };

  // Testing the flag and listing the request under one lock means that a stop either prevents the
  // request or finds it in the list to abort.
  std::unique_lock lock(_mutex);
  if (_stopping) throw Error("downloads have stopped");
  const auto request = _requests.emplace_back(_client.Start({.url = url, .onBody = onBody}));
  lock.unlock();

  // Waits without the lock, so that AbortRequests and the other workers can take it. The local
  // pointer keeps the transfer and its response alive after it leaves the list.
  const http::Response& response = request->Wait();
  lock.lock();
  std::erase(_requests, request);
  if (!response.Succeeded()) throw Error("{}", response.Failure());
  return body;
}

}  // namespace tamrik::packlet
