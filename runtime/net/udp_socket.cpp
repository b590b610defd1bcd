#include "runtime/net/udp_socket.h"

#include <cstring>
#include <system_error>

#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"

namespace tamrik {
namespace {

constexpr size_t maxDatagramBytes = 65536;
/// Room for a burst of a whole window of segments.
constexpr int receiveQueueBytes = 1 << 20;

template <class Result>
Result Check(Result result, std::string_view what) {
  if (result < 0) throw Error("cannot {}: {}", what, std::generic_category().message(errno));
  return result;
}

/// A refusal is the news that an earlier datagram found nobody at the port, as when the server has
/// yet to start or is starting again. KCP has no handshake: it resends, and its time-out ends a
/// link that nobody answers.
bool IsPassing(int error) {
  return error == EAGAIN || error == EINTR || error == ENOBUFS || error == ECONNREFUSED;
}

const sockaddr* AddressOf(const EndPoint& point) {
  return reinterpret_cast<const sockaddr*>(&point.address);
}

sockaddr* AddressOf(EndPoint& point) { return reinterpret_cast<sockaddr*>(&point.address); }

}  // namespace

EndPoint EndPoint::Resolve(const std::string& host, int64_t port) {
  if (port < 0 || port > 65535) throw Error("{} is not a port number", port);
  RefuseZeroBytes(host, "a host's name");
  addrinfo hints{};
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found)) {
    throw Error("cannot find the host \"{}\": {}", host, gai_strerror(error));
  }
  const ScopeExit release = [found] { freeaddrinfo(found); };

  const addrinfo* chosen = found;
  while (chosen && chosen->ai_family != AF_INET) chosen = chosen->ai_next;
  if (!chosen) chosen = found;
  EndPoint point{.size = chosen->ai_addrlen};
  std::memcpy(&point.address, chosen->ai_addr, point.size);
  return point;
}

// Delegates, so that the destructor closes the descriptor if binding fails.
UdpSocket::UdpSocket(const EndPoint& local)
    : UdpSocket(Check(socket(local.address.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0),
                      "open a UDP socket")) {
  setsockopt(_descriptor, SOL_SOCKET, SO_RCVBUF, &receiveQueueBytes, sizeof receiveQueueBytes);
  Check(bind(_descriptor, AddressOf(local), local.size), "bind the local UDP port");
}

UdpSocket::~UdpSocket() { close(_descriptor); }

int UdpSocket::LocalPort() const {
  EndPoint local;
  Check(getsockname(_descriptor, AddressOf(local), &local.size), "read the local UDP port");
  // Both families keep the port in the same place.
  return ntohs(reinterpret_cast<const sockaddr_in&>(local.address).sin_port);
}

void UdpSocket::Connect(const EndPoint& remote) {
  Check(connect(_descriptor, AddressOf(remote), remote.size), "connect the UDP socket");
}

void UdpSocket::Send(std::string_view datagram) {
  const ssize_t sent = send(_descriptor, datagram.data(), datagram.size(), 0);
  if (sent < 0 && !IsPassing(errno)) Check(sent, "send a datagram");
}

void UdpSocket::WaitForDatagram(std::chrono::milliseconds limit) {
  pollfd wanted{.fd = _descriptor, .events = POLLIN, .revents = 0};
  poll(&wanted, 1, static_cast<int>(limit.count()));
}

std::optional<std::string_view> UdpSocket::Receive() {
  _buffer.resize(maxDatagramBytes);
  const ssize_t size = recv(_descriptor, _buffer.data(), _buffer.size(), 0);
  if (size < 0 && IsPassing(errno)) return std::nullopt;
  return std::string_view(_buffer.data(), Check(size, "receive a datagram"));
}

}  // namespace tamrik
