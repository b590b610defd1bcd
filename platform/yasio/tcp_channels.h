/*
 * Declares the two TCP kinds of channel: one turns its only socket into a transport once
 * connected, the other makes a transport for each accepted socket and goes on listening. Their
 * pending steps call `shared_from_this`, so a channel must be owned by a `shared_ptr` before
 * `Start`.
 */
#pragma once

#include <list>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/yasio/channel.h"
#include "platform/yasio/tcp_transport.h"

namespace tamrik::yasio {

/// Connects once to the remote endpoint, within the service's connect time-out.
class TcpClient final : public Channel, public std::enable_shared_from_this<TcpClient> {
 public:
  TcpClient(Service& service, int index, ChannelSettings settings);
  void Close(int status) override;

 protected:
  void Start() override;

 private:
  void Fail(int status);

  Service& _service;
  int _index;
  ChannelSettings _settings;
  boost::asio::ip::tcp::resolver _resolver;
  boost::asio::ip::tcp::socket _socket;
  boost::asio::steady_timer _timer;
  std::shared_ptr<TcpTransport> _transport;
  // True from construction until the attempt succeeds or fails, and never again.
  bool _connecting = true;
};

/// Listens at the remote endpoint, and gives each connection its own transport.
class TcpServer final : public Channel, public std::enable_shared_from_this<TcpServer> {
 public:
  static constexpr size_t mostConnections = 1024;

  TcpServer(Service& service, int index, ChannelSettings settings);
  void Close(int status) override;

 protected:
  void Start() override;

 private:
  void Accept();

  Service& _service;
  int _index;
  ChannelSettings _settings;
  boost::asio::ip::tcp::acceptor _acceptor;
  boost::asio::steady_timer _pause;
  // Weak, so that the list keeps no lost connection alive; expired entries stay until the next
  // accept.
  std::list<std::weak_ptr<TcpTransport>> _connections;
  bool _closed = false;
};

}  // namespace tamrik::yasio
