#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <sys/socket.h>

namespace tamrik {

struct EndPoint {
  /// Asks the name service, and prefers an IPv4 address.
  static EndPoint Resolve(const std::string& host, int64_t port);

  sockaddr_storage address{};
  socklen_t size = sizeof address;
};

/// A UDP socket that never blocks, but for `WaitForDatagram`. Failures carry the system's words.
class UdpSocket {
 public:
  explicit UdpSocket(const EndPoint& local);
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  ~UdpSocket();

  int LocalPort() const;

  /// From now on datagrams go to `remote`, and are taken from nobody else.
  void Connect(const EndPoint& remote);

  /// A datagram that the system has no room for, or that a closed port refused, is lost, as it
  /// might be on the way.
  void Send(std::string_view datagram);

  void WaitForDatagram(std::chrono::milliseconds limit);
  /// None if nothing waits. The bytes are valid until the next call.
  std::optional<std::string_view> Receive();

 private:
  explicit UdpSocket(int descriptor) : _descriptor(descriptor) {}

  int _descriptor;
  std::string _buffer;
};

}  // namespace tamrik
