#pragma once

#include "platform/websocket/client.h"
#include "runtime/net/sockets/socket_task.h"

namespace tamrik {

/// The transport over WebSocket: each message is one binary WebSocket message.
class CommSocket final : public SocketTask {
 public:
  explicit CommSocket(std::string url) : _url(std::move(url)) {}

  void Connect() override;
  /// Fails with the code 0.
  void Send(std::string data, SendFailure fail, Action success) override;
  /// Waits for the server's answer, and never fails.
  void Close(Action success, Action fail) override;

 private:
  void Stop() override;

  void OnOpen();
  void OnMessage(std::string bytes, bool binary);
  void OnError(const std::string& text);
  void OnClose(const websocket::Closure& closure);

  std::string _url;
  std::unique_ptr<websocket::Client> _socket;
};

}  // namespace tamrik
