#include "tests/servers/plain_peer.h"

#include <cstring>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include "platform/base/error.h"

namespace tamrik::test {
namespace {

template <class Result>
Result Check(Result result) {
  if (result < 0) throw Error("the plain peer failed: {}", std::strerror(errno));
  return result;
}

int Readable(int socket) {
  pollfd wanted{.fd = socket, .events = POLLIN, .revents = 0};
  if (Check(poll(&wanted, 1, 30'000)) == 0) throw Error("the plain peer has waited in vain");
  return socket;
}

struct Address {
  sockaddr* Get() { return reinterpret_cast<sockaddr*>(&address); }

  sockaddr_in address{
      .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
  socklen_t size = sizeof address;
};

}  // namespace

PlainPeer::PlainPeer(int socketType, int port)
    : _socket(Check(socket(AF_INET, socketType | SOCK_CLOEXEC, 0))) {
  Address local;
  local.address.sin_port = htons(static_cast<uint16_t>(port));
  Check(bind(_socket, local.Get(), local.size));
}

PlainPeer::~PlainPeer() { close(_socket); }

int PlainPeer::Port() const {
  Address local;
  Check(getsockname(_socket, local.Get(), &local.size));
  return ntohs(local.address.sin_port);
}

UdpPeer::UdpPeer(int port) : PlainPeer(SOCK_DGRAM, port) {}

std::string UdpPeer::Receive() {
  Readable(_socket);
  return TryReceive().value();
}

std::optional<std::string> UdpPeer::TryReceive() {
  char bytes[65536];
  Address sender;
  const ssize_t size =
      recvfrom(_socket, bytes, sizeof bytes, MSG_DONTWAIT, sender.Get(), &sender.size);
  if (size < 0) return std::nullopt;
  Check(connect(_socket, sender.Get(), sender.size));
  return std::string(bytes, size);
}

void UdpPeer::Send(std::string_view datagram) {
  Check(send(_socket, datagram.data(), datagram.size(), 0));
}

TcpPeer::TcpPeer() : PlainPeer(SOCK_STREAM, 0) { Check(listen(_socket, SOMAXCONN)); }

void TcpPeer::Accept() {
  Hang();
  _connection = Check(accept4(Readable(_socket), nullptr, nullptr, SOCK_CLOEXEC));
  const int on = 1;
  setsockopt(_connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::string TcpPeer::Receive(size_t count) {
  std::string bytes(count, '\0');
  size_t have = 0;
  while (have < count) {
    const ssize_t size = recv(Readable(_connection), bytes.data() + have, count - have, 0);
    if (size <= 0) break;
    have += size;
  }
  return bytes.substr(0, have);
}

void TcpPeer::Send(std::string_view bytes) {
  Check(send(_connection, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

void TcpPeer::Hang() {
  if (_connection >= 0) close(std::exchange(_connection, -1));
}

}  // namespace tamrik::test
