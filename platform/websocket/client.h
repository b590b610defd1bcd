#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tamrik::websocket {

/// How a connection ended. The default is one that broke without a closing handshake.
struct Closure {
  uint16_t code = 1006;
  std::string reason;
  bool clean = false;
};

/// All four must be set. They run on the client's thread, where their failures are logged, and must
/// neither close nor destroy the client.
struct Listener {
  std::function<void()> onOpen;
  std::function<void(std::string bytes, bool binary)> onMessage;
  /// `onClose` follows.
  std::function<void(const std::string& text)> onError;
  /// The last event. Not raised for `Client::Close`.
  std::function<void(const Closure&)> onClose;
};

/// One WebSocket connection, with a thread that lasts as long as the connection.
///
/// A "wss" server's certificate chain and host name are verified against the system's authorities,
/// or against those in the file that the environment variable SSL_CERT_FILE names.
class Client {
 public:
  /// Tells whether the message was written.
  using Completion = std::function<void(bool sent)>;

  /// Begins to connect. Every failure, a bad URL included, goes to the listener.
  Client(std::string url, Listener listener);
  /// Drops the connection without a handshake or an event, and joins the thread.
  ~Client();

  /// Queues one binary message. While the client is not open, `completion` runs at once and
  /// otherwise on the client's thread. Any thread.
  void Send(std::string bytes, Completion completion = {});

  /// Writes what is queued, says goodbye and waits for the answer, for two seconds at most. None if
  /// the connection had already ended.
  std::optional<Closure> Close();

 private:
  class Connection;
  std::unique_ptr<Connection> _connection;
};

}  // namespace tamrik::websocket
