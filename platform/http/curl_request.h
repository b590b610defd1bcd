#pragma once

#include <memory>

#include <curl/curl.h>

#include "platform/http/message.h"

namespace tamrik::http {

template <auto release>
struct CurlDeleter {
  void operator()(auto* handle) const { release(handle); }
};

template <class Handle, auto release>
using CurlPointer = std::unique_ptr<Handle, CurlDeleter<release>>;

/// How much a transfer takes from its socket at once: large bodies arrive in few, large writes.
constexpr long receiveBufferBytes = 512 * 1024;

/// A request that has been checked and set up as a libcurl handle.
class CurlRequest {
 public:
  /// The request's body must outlive this.
  explicit CurlRequest(const Request& request);

  CURL* Handle() const { return _handle.get(); }

  template <class Value>
  void Set(CURLoption option, Value value) {
    Check(curl_easy_setopt(Handle(), option, value));
  }

  template <class Value>
  Value Get(CURLINFO info) const {
    Value value{};
    curl_easy_getinfo(Handle(), info, &value);
    return value;
  }

 private:
  static void Check(CURLcode result);

  void SetUrl(const std::string& url);
  void SetMethod(const Request& request);
  void SetHeaders(const Request& request);
  void SetProxy(const std::optional<Proxy>& proxy);
  void AddHeaderLine(const std::string& line);

  CurlPointer<curl_slist, curl_slist_free_all> _headerLines;
  CurlPointer<CURL, curl_easy_cleanup> _handle;
};

}  // namespace tamrik::http
