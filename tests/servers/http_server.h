#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/servers/certificate.h"

namespace tamrik::test {

struct HttpRequest {
  std::string method;
  /// Without the query.
  std::string path;
  /// By lower-case name.
  std::map<std::string, std::string> headers;
  std::string body;
};

struct HttpReply {
  int status = 200;
  std::string body{};
  /// Sent in place of `body`.
  std::filesystem::path file{};
  std::map<std::string, std::string> headers{};

  bool honoursRange = true;
  bool announcesLength = true;
  /// Drops the connection at this offset of the resource.
  std::optional<int64_t> cutAt{};
  /// Stands still at this offset of the resource, until `Resume` or the server's end.
  std::optional<int64_t> stallAt{};
};

/// An HTTP server on a free loopback port, for as long as it lives. Any thread.
class HttpServer {
 public:
  /// Runs on one of the server's threads.
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  HttpServer();
  /// Speaks HTTPS.
  explicit HttpServer(const Certificate& certificate);
  ~HttpServer();

  int Port() const;
  /// `path` starts with a slash.
  std::string Url(const std::string& path = "") const;

  /// Answers every method on `path`, in place of an earlier route and of the folder. A template,
  /// so that a reply written in braces is never taken for a handler.
  template <std::invocable<const HttpRequest&> Function>
  void Route(const std::string& path, Function handler) {
    RouteTo(path, Handler(std::move(handler)));
  }
  void Route(const std::string& path, HttpReply reply);
  void RemoveRoute(const std::string& path);
  /// Answers what has no route with this folder's files. Anything else is a 404.
  void ServeFolder(std::filesystem::path folder);

  /// Lets stalled replies go on, now and from now on.
  void Resume();

  /// In order of arrival.
  std::vector<HttpRequest> Requests() const;
  /// How many requests had `text` in their path.
  int Count(std::string_view text = "") const;

 private:
  void RouteTo(const std::string& path, Handler handler);
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace tamrik::test
