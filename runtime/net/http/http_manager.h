#pragma once

#include <deque>

#include "platform/base/callback.h"
#include "runtime/core/mono_singleton.h"
#include "runtime/net/http/http_download.h"

namespace tamrik {

/// A finished `Post` that waits for its frame.
struct ResponseEvent {
  using Handler = Callback<void(const std::optional<std::string>& responseText)>;

  std::optional<std::string> responseText;
  Handler callBack;
};

/// The HTTP service of the scripts: requests, whose answers it hands over one a frame, and one file
/// download at a time.
class HttpManager final : public MonoSingleton<HttpManager> {
 public:
  using EventCallback = Action;
  using DownloadHandler =
      Callback<void(int status, float progress, const std::optional<std::string>& error)>;

  static constexpr int defaultTimeout = 5000;

  HttpManager();

  /// `callBack` gets the body of a 200 response, and none for anything else. `headers` is a JSON
  /// object of texts; `timeout` is in milliseconds. Returns once the body of a "POST" has been
  /// written, and fails if the request cannot be built. Any thread.
  void Post(std::string url, std::string_view method, std::optional<std::string> headers,
            const std::string& data, int timeout, ResponseEvent::Handler callBack);
  void Post(std::string url, std::string_view method, std::optional<std::string> headers,
            const std::string& data, ResponseEvent::Handler callBack);

  /// Reports to `callback` every frame, up to a last call with the status 1 or -1. While another
  /// download is being reported, this tells `callback` so and returns null.
  std::shared_ptr<HTTPDownLoad> DownLoadFile(std::string url, std::string savePath,
                                             DownloadHandler callback);

  /// "127.0.0.1:" and a port that was free a moment ago, whatever `startPort` is.
  static std::string FindNextAvailableUDPPort(int startPort);

 private:
  using ResponseQueue = Synchronized<std::deque<ResponseEvent>>;

  void Update() override;
  void OnDestroy() override;
  void Report(const HTTPDownLoad& download, const DownloadHandler& callback);

  EventCallback downFileEvent;
  /// Shared with the requests, which may outlive the service.
  const std::shared_ptr<ResponseQueue> responseQueue = std::make_shared<ResponseQueue>();
  const std::shared_ptr<http::Client> _client;
};

}  // namespace tamrik
