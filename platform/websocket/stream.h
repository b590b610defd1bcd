#pragma once

#include <optional>
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/role.hpp>

#include "platform/base/error.h"

namespace tamrik::websocket {

namespace asio = boost::asio;
namespace beast = boost::beast;
using ErrorCode = boost::system::error_code;

/// A TCP stream, with or without TLS. Being one type, it has Beast's templates compiled once.
class Stream {
 public:
  using Socket = asio::ip::tcp::socket;

  explicit Stream(asio::io_context& context) : _socket(context) {}

  /// Runs the TLS handshake, which fails unless the peer proves that it is `host`.
  template <class Handler>
  void Secure(const std::string& host, Handler&& handler) {
    asio::ssl::context context(asio::ssl::context::tls_client);
    context.set_default_verify_paths();
    context.set_verify_mode(asio::ssl::verify_peer);
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    SSL* const ssl = _tls.emplace(_socket, context).native_handle();

    const bool isAddress = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str());
    if (!isAddress &&
        !(SSL_set1_host(ssl, host.c_str()) && SSL_set_tlsext_host_name(ssl, host.c_str()))) {
      throw Error("the host name \"{}\" cannot be verified", host);
    }
    _tls->async_handshake(asio::ssl::stream_base::client, std::forward<Handler>(handler));
  }

  /// What is wrong with the peer's certificate, if anything.
  const char* CertificateFault() {
    const long result = _tls ? SSL_get_verify_result(_tls->native_handle()) : X509_V_OK;
    return result == X509_V_OK ? nullptr : X509_verify_cert_error_string(result);
  }

  // What Beast asks of a stream, under Beast's names.

  using executor_type = Socket::executor_type;
  executor_type get_executor() { return _socket.get_executor(); }
  Socket& next_layer() { return _socket; }

  template <class Buffers, class Handler>
  void async_read_some(const Buffers& buffers, Handler&& handler) {
    if (_tls) return _tls->async_read_some(buffers, std::forward<Handler>(handler));
    _socket.async_read_some(buffers, std::forward<Handler>(handler));
  }

  template <class Buffers, class Handler>
  void async_write_some(const Buffers& buffers, Handler&& handler) {
    if (_tls) return _tls->async_write_some(buffers, std::forward<Handler>(handler));
    _socket.async_write_some(buffers, std::forward<Handler>(handler));
  }

  /// The close frames have been exchanged by now, so there is nothing left to wait for.
  template <class Handler>
  friend void async_teardown(beast::role_type, Stream& stream, Handler&& handler) {
    ErrorCode ignored;
    stream._socket.shutdown(Socket::shutdown_send, ignored);
    asio::post(stream.get_executor(),
               beast::bind_front_handler(std::forward<Handler>(handler), ErrorCode()));
  }

 private:
  Socket _socket;
  std::optional<asio::ssl::stream<Socket&>> _tls;
};

}  // namespace tamrik::websocket
