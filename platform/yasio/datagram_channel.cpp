/*
 * Carries messages over UDP, plain or through KCP, with one socket for each channel. A client has
 * a single peer; a server tells its peers apart by the address they send from. What arrives goes
 * through Take to the peer's Input and on to the service, and what is written goes from the peer,
 * through its KCP engine if it has one, to the channel's Send. A timer drives the KCP engines.
 * Everything runs on the I/O thread, and waiting handlers keep the channel alive and look at its
 * closed flag first.
 */
#include "platform/yasio/datagram_channel.h"

#include <boost/asio/ip/address.hpp>

#include "platform/yasio/service.h"

namespace tamrik::yasio {

namespace asio = boost::asio;
using asio::ip::udp;

namespace {

constexpr int serverBit = 2, kcpBit = 16;
// Quick resends and no congestion window: the peers are game servers, not bulk transfers.
constexpr kcp::Settings kcpSettings{true, 10, 2, false, 128, 128};

}  // namespace

DatagramPeer::DatagramPeer(DatagramChannel& channel, udp::endpoint remote,
                           std::optional<uint32_t> conv)
    : Transport(channel.Owner(), channel.Index()), _channel(channel), _remote(std::move(remote)) {
  // Without a conversation number the peer has no engine, and each datagram is a message.
  if (!conv) return;
  _kcp.emplace(
      *conv, [this](std::string_view datagram) { _channel.Send(_remote, datagram); }, kcpSettings);
}

bool DatagramPeer::Input(std::string_view datagram) {
  if (_closed) return false;
  if (!_kcp) {
    Owner().Received(*this, std::string(datagram));
    return true;
  }
  // One datagram may complete several messages or none, so the engine is drained below.
  if (!_kcp->Input(datagram, DatagramChannel::Now())) return false;
  while (auto message = _kcp->Receive()) Owner().Received(*this, std::move(*message));
  return true;
}

void DatagramPeer::Update(uint32_t now) {
  if (_closed || !_kcp) return;
  _kcp->Update(now);
  if (_kcp->IsLinkDead()) Close(YASIO_ERR_TIMED_OUT);
}

void DatagramPeer::Write(std::string bytes) {
  if (_closed) return;
  if (!_kcp) return _channel.Send(_remote, bytes);
  if (!_kcp->Send(bytes)) {
    return Owner().Print()(1, "channel {} cannot send a message of {} bytes over KCP", Channel(),
                           bytes.size());
  }
  // Sends at once instead of waiting for the next Tick.
  _kcp->Flush(DatagramChannel::Now());
}

void DatagramPeer::Close(int status) {
  if (_closed) return;
  // The channel's map may hold the last other reference, which Forget takes away.
  const auto self = shared_from_this();
  // Set before the loss is reported, so that a Close reached from there returns at once and the
  // loss is reported once.
  _closed = true;
  _channel.Forget(*this);
  Owner().Lost(*this, status);
}

DatagramChannel::DatagramChannel(Service& service, int index, int kind, ChannelSettings settings)
    : _service(service),
      _index(index),
      _server(kind & serverBit),
      _kcp(kind & kcpBit),
      _settings(std::move(settings)),
      _socket(service.Io()),
      _timer(service.Io()),
      _pause(service.Io()) {}

uint32_t DatagramChannel::Now() {
  const auto time = std::chrono::steady_clock::now().time_since_epoch();
  // Cut to 32 bits, the milliseconds wrap around after about 49.7 days, so only differences
  // between two values mean anything.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(time).count());
}

void DatagramChannel::Start() {
  boost::system::error_code failed;
  udp::resolver resolver(_service.Io());
  // For a server the remote endpoint is the address to listen on, and no host means every IPv4
  // interface. A client without a host fails below.
  const std::string& host =
      _server && _settings.remoteHost.empty() ? "0.0.0.0" : _settings.remoteHost;
  const auto addresses = host.empty() ? udp::resolver::results_type()
                                      : resolver.resolve(host, std::to_string(_settings.remotePort),
                                                         udp::resolver::numeric_service, failed);
  if (failed || addresses.empty()) return _service.ConnectFailed(_index, YASIO_ERR_NO_ENDPOINT);
  const udp::endpoint remote = *addresses.begin();

  // Port 0 lets the system choose. The protocol is the remote's, as an IPv4 socket cannot reach an
  // IPv6 address.
  udp::endpoint local(remote.protocol(), 0);
  if (_server) {
    local = remote;
  } else if (!_settings.localHost.empty() || _settings.localPort) {
    local =
        udp::endpoint(asio::ip::make_address(
                          _settings.localHost.empty() ? "0.0.0.0" : _settings.localHost, failed),
                      _settings.localPort);
    if (failed) return _service.ConnectFailed(_index, YASIO_ERR_NO_ENDPOINT);
  }
  // Open has already reported the failure.
  if (!Open(local)) return;
  if (!_server) {
    // Sends nothing: on UDP this fixes the destination, and the system then drops datagrams from
    // other senders.
    _socket.connect(remote, failed);
    if (failed) return _service.ConnectFailed(_index, failed.value());
    const auto peer = std::make_shared<DatagramPeer>(
        *this, remote, _kcp ? std::optional(_settings.conv) : std::nullopt);
    _peers.emplace(remote, peer);
    _service.Connected(peer);
  }
  Receive();
  if (_kcp) Tick();
}

bool DatagramChannel::Open(const udp::endpoint& local) {
  boost::system::error_code failed;
  _socket.open(local.protocol(), failed);
  if (!failed && _settings.flags & ChannelSettings::reuseAddress) {
    // Must come between open and bind, as it decides whether the bind may share the address.
    _socket.set_option(udp::socket::reuse_address(true), failed);
  }
  if (!failed) _socket.bind(local, failed);
  // Lets the synchronous sends fail with would_block instead of holding up the I/O thread.
  if (!failed) _socket.non_blocking(true, failed);
  if (failed) _service.ConnectFailed(_index, failed.value());
  return !failed;
}

// There is one buffer and one sender field, so the next receive may begin only after Take is done
// with them.
void DatagramChannel::Receive() {
  _socket.async_receive_from(
      asio::buffer(_datagram), _sender, [self = shared_from_this()](auto error, size_t size) {
        if (self->_closed) return;
        // A server receives on after an error, as it has other peers to serve; a client closes its
        // only peer and stops.
        if (!error) {
          self->Take(std::string_view(self->_datagram.data(), size));
        } else if (!self->_server) {
          // A connected socket hears of a closed port at its next read.
          if (const auto peer = self->_peers.begin(); peer != self->_peers.end()) {
            peer->second->Close(error.value());
          }
          return;
        }
        self->ReceiveWhenHeard();
      });
}

void DatagramChannel::ReceiveWhenHeard() {
  // While the service is congested nothing is read, and the system's socket buffer holds what
  // arrives. This looks again every 5 ms.
  if (!_service.Congested()) return Receive();
  _pause.expires_after(std::chrono::milliseconds(5));
  _pause.async_wait([self = shared_from_this()](auto error) {
    if (!error && !self->_closed) self->ReceiveWhenHeard();
  });
}

void DatagramChannel::Take(std::string_view datagram) {
  const auto known = _peers.find(_sender);
  if (known != _peers.end()) {
    known->second->Input(datagram);
    return;
  }
  if (!_server) return;
  // Checked for new senders only, so known peers are still served when the map is full.
  if (_peers.size() >= mostPeers) {
    return _service.Print()(1, "channel {} ignores a peer beyond {}", _index, mostPeers);
  }
  const auto peer = std::make_shared<DatagramPeer>(
      *this, _sender, _kcp ? std::optional(_settings.conv) : std::nullopt);
  // A KCP peer counts once it has sent a segment of the conversation. The packets of its first
  // datagram follow its connect response.
  if (_kcp) {
    // A throwaway engine tests the datagram and sends no reply, so a stranger leaves no trace.
    // Testing with the peer itself could deliver its messages before the service knows of the
    // peer.
    kcp::Engine probe(
        _settings.conv, [](std::string_view) {}, kcpSettings);
    if (!probe.Input(datagram, Now())) return;
  }
  _peers.emplace(_sender, peer);
  _service.Connected(peer);
  // The real engine has not seen this datagram yet; the probe's state is thrown away.
  peer->Input(datagram);
}

void DatagramChannel::Tick() {
  _timer.expires_after(std::chrono::milliseconds(kcpSettings.interval));
  _timer.async_wait([self = shared_from_this()](auto error) {
    if (error || self->_closed) return;
    const uint32_t now = Now();
    // By a copy: a peer whose link is dead leaves the map.
    const auto peers = self->_peers;
    for (const auto& [remote, peer] : peers) peer->Update(now);
    // The timer fires once for each wait, so every round sets the next.
    self->Tick();
  });
}

void DatagramChannel::Send(const udp::endpoint& remote, std::string_view datagram) {
  if (_closed) return;
  // A datagram that the system has no room for is lost, as it might be on the way.
  const auto bytes = asio::buffer(datagram.data(), datagram.size());
  boost::system::error_code failed;
  if (_server) {
    _socket.send_to(bytes, remote, 0, failed);
  } else {
    _socket.send(bytes, 0, failed);
  }
  // Other errors are printed, but leave the peer open.
  if (failed && failed != asio::error::would_block) {
    _service.Print()(1, "channel {} cannot send a datagram of {} bytes: {}", _index,
                     datagram.size(), failed.message());
  }
}

void DatagramChannel::Close(int status) {
  if (_closed) return;
  const auto self = shared_from_this();
  // By a copy, because each peer that closes takes itself out of the map.
  for (const auto& [remote, peer] : std::map(_peers)) peer->Close(status);
  // Handlers already waiting still run once after this; the flag makes them return without
  // starting another wait or receive.
  _closed = true;
  _timer.cancel();
  _pause.cancel();
  boost::system::error_code ignored;
  _socket.close(ignored);
}

}  // namespace tamrik::yasio
