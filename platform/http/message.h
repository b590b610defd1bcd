#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamrik::http {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Response {
  /// Whether the request was written, its body included.
  bool requestSent = false;
  /// 0 until the server has answered.
  int status = 0;
  /// As announced, or -1.
  int64_t contentLength = -1;
  /// Where in the resource the body begins: 0 unless the server honoured a range.
  int64_t rangeStart = 0;
  /// Empty if it was streamed. Only the body of a 2xx status is read.
  std::string body;
  /// Why the exchange broke off; empty if it ran to its end, whatever the status.
  std::string error;

  /// Whether the exchange ran to its end with a 2xx status.
  bool Succeeded() const { return error.empty() && status / 100 == 2; }
  /// The error, or else the status in words.
  std::string Failure() const;
};

struct Proxy {
  std::string host;
  int port = 0;
};

struct Request {
  /// Whatever its case.
  bool HasHeader(std::string_view name) const;

  /// Only http and https, and so for the redirects that are followed.
  std::string url;
  std::string method = "GET";
  Headers headers{};
  /// Sent with "POST" only, and with no Content-Type unless `headers` has one.
  std::string body{};
  /// Asks for the bytes from here to the end.
  std::optional<int64_t> rangeStart{};
  std::optional<Proxy> proxy{};
  /// The longest the exchange may stand still, connecting included. Zero or less is no limit.
  std::chrono::milliseconds timeout{30'000};

  // Both run on the client's thread, for a 2xx status only. A failure that they throw ends the
  // exchange and becomes the response's error.

  /// Runs once, before any of the body.
  std::function<void(const Response&)> onHead{};
  /// Takes the body piece by piece, in place of `Response::body`.
  std::function<void(std::string_view)> onBody{};
};

/// Runs once, on the client's thread, and may move from the response.
using Completion = std::function<void(Response&)>;

}  // namespace tamrik::http
