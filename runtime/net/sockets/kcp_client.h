#pragma once

#include "runtime/net/udp_socket.h"

namespace tamrik {

/// The UDP socket of a KCP transport, bound on every local address.
class KcpClient : public UdpSocket {
 public:
  /// The port 0 takes any that is free.
  explicit KcpClient(int64_t port, int family = AF_INET)
      : UdpSocket(EndPoint::Resolve(family == AF_INET6 ? "::" : "0.0.0.0", port)) {}

  void Connect(const EndPoint& remote) {
    UdpSocket::Connect(remote);
    _connected = true;
  }

  bool Connected() const { return _connected; }

 private:
  bool _connected = false;
};

}  // namespace tamrik
