/*
 * Brings TCP connections into being for a service, by connecting out or by accepting, and hands
 * each socket to a `TcpTransport` that carries the bytes from then on. `Connected` comes before
 * the transport's `Start`, since the events of what it reads carry its handle. Pending steps hold
 * a shared pointer to their channel, which so outlives them, and a flag tells a late handler that
 * nothing is left to do. The flags have no lock, so all of this belongs on the I/O thread.
 */
#include "platform/yasio/tcp_channels.h"

#include <boost/asio/connect.hpp>

#include "platform/yasio/service.h"

namespace tamrik::yasio {

namespace asio = boost::asio;
using asio::ip::tcp;

TcpClient::TcpClient(Service& service, int index, ChannelSettings settings)
    : _service(service),
      _index(index),
      _settings(std::move(settings)),
      _resolver(service.Io()),
      _socket(service.Io()),
      _timer(service.Io()) {}

void TcpClient::Start() {
  if (_settings.remoteHost.empty()) return Fail(YASIO_ERR_NO_ENDPOINT);
  _timer.expires_after(_service.ConnectTimeout());
  _timer.async_wait([self = shared_from_this()](auto error) {
    // A wait that has run out may already be queued when it is cancelled, and then arrives without
    // an error; hence the flag is checked too.
    if (!error && self->_connecting) self->Fail(YASIO_ERR_TIMED_OUT);
  });
  _resolver.async_resolve(
      _settings.remoteHost, std::to_string(_settings.remotePort),
      [self = shared_from_this()](auto error, const tcp::resolver::results_type& addresses) {
        // The time-out or `Close` may have reported the failure while the look-up ran; going on
        // would connect a channel already given up.
        if (!self->_connecting) return;
        if (error) return self->Fail(YASIO_ERR_NO_ENDPOINT);
        if (!self->_settings.localHost.empty() || self->_settings.localPort) {
          boost::system::error_code failed;
          const auto local = tcp::endpoint(
              asio::ip::make_address(
                  self->_settings.localHost.empty() ? "0.0.0.0" : self->_settings.localHost,
                  failed),
              self->_settings.localPort);
          if (!failed) self->_socket.open(local.protocol(), failed);
          if (!failed && self->_settings.flags & ChannelSettings::reuseAddress) {
            self->_socket.set_option(tcp::socket::reuse_address(true), failed);
          }
          if (!failed) self->_socket.bind(local, failed);
          if (failed) return self->Fail(failed.value());
        }
        asio::async_connect(self->_socket, addresses, [self](auto error, const auto&) {
          if (!self->_connecting) return;
          if (error) return self->Fail(error.value());
          // Falls first, so that a time-out already queued cannot report a failure for a
          // connection that stands.
          self->_connecting = false;
          self->_timer.cancel();
          self->_transport = std::make_shared<TcpTransport>(self->_service, self->_index,
                                                            std::move(self->_socket));
          self->_service.Connected(self->_transport);
          self->_transport->Start();
        });
      });
}

// Ends the attempt and reports it at most once. The flag falls before the cancels and the report,
// so the handlers that these set off, or a nested `Close`, find nothing left to do.
void TcpClient::Fail(int status) {
  if (!_connecting) return;
  _connecting = false;
  _timer.cancel();
  _resolver.cancel();
  boost::system::error_code ignored;
  _socket.close(ignored);
  _service.ConnectFailed(_index, status);
}

// At most one of the two acts: while connecting there is no transport yet, and afterwards `Fail`
// returns at once.
void TcpClient::Close(int status) {
  Fail(status);
  if (_transport) _transport->Close(status);
}

TcpServer::TcpServer(Service& service, int index, ChannelSettings settings)
    : _service(service),
      _index(index),
      _settings(std::move(settings)),
      _acceptor(service.Io()),
      _pause(service.Io()) {}

void TcpServer::Start() {
  boost::system::error_code failed;
  tcp::resolver resolver(_service.Io());
  const auto addresses =
      resolver.resolve(_settings.remoteHost.empty() ? "0.0.0.0" : _settings.remoteHost,
                       std::to_string(_settings.remotePort),
                       tcp::resolver::passive | tcp::resolver::numeric_service, failed);
  if (failed || addresses.empty()) return _service.ConnectFailed(_index, YASIO_ERR_NO_ENDPOINT);
  const tcp::endpoint local = *addresses.begin();
  _acceptor.open(local.protocol(), failed);
  if (!failed && _settings.flags & ChannelSettings::reuseAddress) {
    _acceptor.set_option(tcp::acceptor::reuse_address(true), failed);
  }
  if (!failed) _acceptor.bind(local, failed);
  if (!failed) _acceptor.listen(asio::socket_base::max_listen_connections, failed);
  if (failed) return _service.ConnectFailed(_index, failed.value());
  Accept();
}

void TcpServer::Accept() {
  _acceptor.async_accept([self = shared_from_this()](auto error, tcp::socket socket) {
    if (self->_closed) return;
    if (error) {
      // Such as too many open files: tries again a little later.
      self->_service.Print()(1, "channel {} cannot accept: {}", self->_index, error.message());
      // Accepting again at once would spin for as long as the error lasts.
      self->_pause.expires_after(std::chrono::milliseconds(100));
      return self->_pause.async_wait([self](auto failed) {
        if (!failed && !self->_closed) self->Accept();
      });
    }
    // Connections that are gone must not count: of 1024 entries with 3 expired, 1021 remain and
    // the new one is taken.
    self->_connections.remove_if([](const auto& connection) { return connection.expired(); });
    if (self->_connections.size() >= mostConnections) {
      self->_service.Print()(1, "channel {} refuses a connection beyond {}", self->_index,
                             mostConnections);
      return self->Accept();
    }
    const auto transport =
        std::make_shared<TcpTransport>(self->_service, self->_index, std::move(socket));
    self->_connections.push_back(transport);
    self->_service.Connected(transport);
    transport->Start();
    self->Accept();
  });
}

void TcpServer::Close(int status) {
  _closed = true;
  _pause.cancel();
  boost::system::error_code ignored;
  _acceptor.close(ignored);
  // The list is emptied before the first `Close`, so nothing called back from there can change
  // what is being walked.
  for (const auto& connection : std::exchange(_connections, {})) {
    if (const auto transport = connection.lock()) transport->Close(status);
  }
}

}  // namespace tamrik::yasio
