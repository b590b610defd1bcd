#include "platform/http/client.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/error.h"
#include "platform/http/curl_transfer.h"

namespace tamrik::http {
namespace {

constexpr long maxConnectionsPerServer = 512;
/// Also how late an abort or a time-out may be noticed.
constexpr int busyPollMilliseconds = 20;
constexpr int idlePollMilliseconds = 60'000;

}  // namespace

class Client::Worker {
 public:
  Worker() {
    static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialized == CURLE_OK) _multi.reset(curl_multi_init());
    if (!_multi) throw Error("the HTTP client cannot be set up");
    curl_multi_setopt(_multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, maxConnectionsPerServer);
  }

  void Add(std::shared_ptr<CurlTransfer> transfer) {
    const std::lock_guard lock(_mutex);
    if (_stopping) return transfer->Abort();
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    _waiting.push_back(std::move(transfer));
    curl_multi_wakeup(_multi.get());
  }

  void Stop() {
    {
      const std::lock_guard lock(_mutex);
      _stopping = true;
      curl_multi_wakeup(_multi.get());
    }
    if (_thread.joinable()) _thread.join();
  }

 private:
  void Run() {
    while (AdoptWaiting()) {
      int running = 0;
      curl_multi_perform(_multi.get(), &running);
      FinishEnded();
      for (const auto& transfer : _active) transfer->Watch();
      RemoveDone();
      const int wait = _active.empty() ? idlePollMilliseconds : busyPollMilliseconds;
      curl_multi_poll(_multi.get(), nullptr, 0, wait, nullptr);
    }
    for (const auto& transfer : _active) transfer->Abort();
    RemoveDone();
  }

  /// False once the client is stopping.
  bool AdoptWaiting() {
    const std::lock_guard lock(_mutex);
    for (auto& transfer : _waiting) {
      curl_multi_add_handle(_multi.get(), transfer->Handle());
      _active.push_back(std::move(transfer));
    }
    _waiting.clear();
    return !_stopping;
  }

  void FinishEnded() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &left)) {
      CurlTransfer::Of(message->easy_handle).Finish(message->data.result);
    }
  }

  void RemoveDone() {
    std::erase_if(_active, [this](const auto& transfer) {
      if (!transfer->IsDone()) return false;
      curl_multi_remove_handle(_multi.get(), transfer->Handle());
      transfer->Release();
      return true;
    });
  }

  CurlPointer<CURLM, curl_multi_cleanup> _multi;
  std::vector<std::shared_ptr<CurlTransfer>> _active;

  std::mutex _mutex;
  std::vector<std::shared_ptr<CurlTransfer>> _waiting;
  bool _stopping = false;
  std::thread _thread;
};

Client::Client() : _worker(std::make_unique<Worker>()) {}

Client::~Client() { Stop(); }

void Client::Stop() { _worker->Stop(); }

std::shared_ptr<Transfer> Client::Start(Request request, Completion completion) {
  auto transfer = std::make_shared<CurlTransfer>(std::move(request), std::move(completion));
  _worker->Add(transfer);
  return transfer;
}

}  // namespace tamrik::http
