#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tamrik::test {

/// One end of a conversation on a free loopback port, straight on the system's sockets. Whatever
/// waits here fails after half a minute.
class PlainPeer {
 public:
  PlainPeer(const PlainPeer&) = delete;
  ~PlainPeer();

  int Port() const;

 protected:
  /// Port 0 takes a free one.
  PlainPeer(int socketType, int port);

  int _socket;
};

/// Talks to the first who sends it a datagram.
class UdpPeer : public PlainPeer {
 public:
  /// On `port`, or on a free one.
  explicit UdpPeer(int port = 0);

  std::string Receive();
  std::optional<std::string> TryReceive();
  void Send(std::string_view datagram);
};

/// Listens, and talks to the connection it accepted last.
class TcpPeer : public PlainPeer {
 public:
  TcpPeer();
  ~TcpPeer() { Hang(); }

  void Accept();
  /// Fewer bytes only if the other end has closed.
  std::string Receive(size_t count);
  void Send(std::string_view bytes);
  /// Closes the connection.
  void Hang();

 private:
  int _connection = -1;
};

}  // namespace tamrik::test
