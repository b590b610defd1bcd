#pragma once

#include "platform/base/callback.h"
#include "platform/http/client.h"
#include "runtime/net/http/http_response.h"

namespace tamrik {

/// One HTTP exchange. Once started it runs to its end, or to the engine's unload, whether or not
/// this object is kept.
class HTTPRequest {
 public:
  using Completion = Callback<void(std::shared_ptr<HTTPResponse>)>;

  static constexpr int ERR_EXCEPTION = -1;

  /// `timeout` is how many milliseconds the exchange may stand still.
  HTTPRequest(std::string url, std::string_view method, int timeout, Completion callback);

  /// A JSON object whose members are all texts.
  void SetHeaders(std::optional<std::string> json) { headers = std::move(json); }
  /// Appends a part to the body as it is. Only "POST" sends the body.
  void SetPostData(const std::optional<std::string>& data);
  /// Appends a form field to the body, with every byte of its value percent-encoded.
  void AddPostData(const std::string& key, std::string_view value);
  void SetProxy(const std::optional<std::string>& host, int port);

  /// Returns once the body, if any, has been written. A request that cannot be built fails to the
  /// caller; any other raises its callback once. Any thread.
  void Start(http::Client& client);

  std::optional<std::string> contentType;
  std::optional<std::string> postBuilder;

 private:
  http::Request Build() const;
  /// Waits until the client has written the body, and reports it if the client could not.
  void WritePostData();
  static std::string UrlEncode(std::string_view text);

  std::string url;
  int timeout;
  Completion callback;
  /// Null until it is started.
  std::shared_ptr<http::Transfer> request;
  std::string method;
  std::optional<std::string> headers;
  std::optional<http::Proxy> proxy;
};

}  // namespace tamrik
