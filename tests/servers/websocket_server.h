#pragma once

#include <string>

#include "tests/servers/certificate.h"

namespace tamrik::test {

/// Runs websocket_server.py on a free loopback port, for as long as it lives.
class WebSocketServer {
 public:
  /// Speaks "wss" if it is given a certificate.
  explicit WebSocketServer(const Certificate* certificate = nullptr);
  WebSocketServer(const WebSocketServer&) = delete;
  ~WebSocketServer();

  /// The path chooses the behaviour; the default echoes.
  std::string Url(const std::string& path = "") const { return _origin + path; }

 private:
  int _process = 0;
  /// The script's standard input and output. It ends when this is closed, also by our crashing.
  int _link = -1;
  std::string _origin;
};

}  // namespace tamrik::test
