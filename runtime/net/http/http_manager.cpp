/*
 * Gives scripts HTTP requests and one reported download at a time. Completed requests put their
 * bodies into a locked queue from whichever thread finishes them, and the frame update takes them
 * out and calls their handlers. A download has no queue: a stored action polls it every frame, and
 * as long as that action is set, the manager counts as busy.
 */
#include "runtime/net/http/http_manager.h"

#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "runtime/net/http/http_request.h"
#include "runtime/net/net_system.h"
#include "runtime/net/udp_socket.h"

namespace tamrik {

HttpManager::HttpManager() : _client(engine::GetSystem<NetSystem>().HttpClient()) {}

void HttpManager::Post(std::string url, std::string_view method, std::optional<std::string> headers,
                       const std::string& data, int timeout, ResponseEvent::Handler callBack) {
  const auto enqueue = [queue = responseQueue, callBack](std::shared_ptr<HTTPResponse> response) {
    ResponseEvent event{std::move(response->responseBytes), callBack};
    queue->Use([&](auto& events) { events.push_back(std::move(event)); });
  };
  HTTPRequest request(std::move(url), method, timeout, enqueue);
  request.SetHeaders(std::move(headers));
  request.SetPostData(data);
  request.Start(*_client);
}

void HttpManager::Post(std::string url, std::string_view method, std::optional<std::string> headers,
                       const std::string& data, ResponseEvent::Handler callBack) {
  Post(std::move(url), method, std::move(headers), data, defaultTimeout, std::move(callBack));
}

std::shared_ptr<HTTPDownLoad> HttpManager::DownLoadFile(std::string url, std::string savePath,
                                                        DownloadHandler callback) {
  if (downFileEvent) {
    callback(HTTPDownLoad::failed, 0, "其他文件正在下载");
    return nullptr;
  }
  auto download =
      std::make_shared<HTTPDownLoad>(std::move(url), std::move(savePath), defaultTimeout);
  // Started before the action is stored, so that an exception here leaves the manager free.
  download->DownLoad();
  downFileEvent = [this, download, callback] { Report(*download, callback); };
  return download;
}

std::string HttpManager::FindNextAvailableUDPPort(int) {
  // Port 0 lets the system choose. The temporary socket is gone after this statement, so the port
  // is not reserved for the caller.
  return fmt::format("127.0.0.1:{}", UdpSocket(EndPoint::Resolve("127.0.0.1", 0)).LocalPort());
}

void HttpManager::Update() {
  // Each on its own: a download's failing callback must not hold up the responses for good.
  Guarded(downFileEvent);
  // Ten responses that arrive together take ten updates to hand out.
  if (const auto event = TakeFirst(*responseQueue)) event->callBack(event->responseText);
}

void HttpManager::OnDestroy() {
  responseQueue->Set({});
  downFileEvent = nullptr;
}

void HttpManager::Report(const HTTPDownLoad& download, const DownloadHandler& callback) {
  if (!download.HasEnded()) return callback(HTTPDownLoad::running, download.Progress, std::nullopt);

  // Runs after the last callback, even if that throws. A download requested from inside that
  // callback is therefore still refused.
  const ScopeExit becomeFree = [this] { downFileEvent = nullptr; };
  // An ended download whose status never left `running` was stopped by `Close`, which scripts see
  // as a failure.
  if (download.Status == HTTPDownLoad::running) {
    callback(HTTPDownLoad::failed, download.Progress, "the download was closed");
  } else {
    callback(download.Status, download.Progress, download.Error.Get());
  }
}

}  // namespace tamrik
