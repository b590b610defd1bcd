#pragma once

#include <map>
#include <optional>

#include <boost/asio/ip/udp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/kcp/engine.h"
#include "platform/yasio/channel.h"
#include "platform/yasio/transport.h"

namespace tamrik::yasio {

class DatagramChannel;

/// One remote end of a datagram channel. Over plain UDP a datagram is a packet; over KCP a
/// message is.
class DatagramPeer final : public Transport, public std::enable_shared_from_this<DatagramPeer> {
 public:
  DatagramPeer(DatagramChannel& channel, boost::asio::ip::udp::endpoint remote,
               std::optional<uint32_t> conv);

  const boost::asio::ip::udp::endpoint& Remote() const { return _remote; }
  /// False if KCP does not take it: malformed, or of another conversation.
  bool Input(std::string_view datagram);
  /// Lets KCP resend and acknowledge.
  void Update(uint32_t now);

  void Write(std::string bytes) override;
  void Close(int status) override;

 private:
  DatagramChannel& _channel;
  boost::asio::ip::udp::endpoint _remote;
  std::optional<kcp::Engine> _kcp;
  bool _closed = false;
};

/// A UDP socket, with KCP on it or not: a client of one remote end, or a server of every end that
/// sends it a datagram.
class DatagramChannel final : public Channel, public std::enable_shared_from_this<DatagramChannel> {
 public:
  static constexpr size_t mostPeers = 1024;

  DatagramChannel(Service& service, int index, int kind, ChannelSettings settings);
  void Close(int status) override;

  Service& Owner() const { return _service; }
  int Index() const { return _index; }
  void Send(const boost::asio::ip::udp::endpoint& remote, std::string_view datagram);
  void Forget(const DatagramPeer& peer) { _peers.erase(peer.Remote()); }

  /// Milliseconds of a steady clock, for KCP.
  static uint32_t Now();

 protected:
  void Start() override;

 private:
  bool Open(const boost::asio::ip::udp::endpoint& local);
  void Receive();
  /// Receives once the owner has taken enough of the events.
  void ReceiveWhenHeard();
  void Take(std::string_view datagram);
  void Tick();

  Service& _service;
  int _index;
  bool _server, _kcp;
  ChannelSettings _settings;
  boost::asio::ip::udp::socket _socket;
  boost::asio::steady_timer _timer, _pause;
  std::array<char, 65536> _datagram;
  boost::asio::ip::udp::endpoint _sender;
  std::map<boost::asio::ip::udp::endpoint, std::shared_ptr<DatagramPeer>> _peers;
  bool _closed = false;
};

}  // namespace tamrik::yasio
