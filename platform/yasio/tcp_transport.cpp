#include "platform/yasio/tcp_transport.h"

#include <boost/asio/write.hpp>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include "platform/yasio/channel_settings.h"
#include "platform/yasio/service.h"

namespace tamrik::yasio {

namespace asio = boost::asio;

TcpTransport::TcpTransport(Service& owner, int channel, asio::ip::tcp::socket socket)
    : Transport(owner, channel),
      _socket(std::move(socket)),
      _descriptor(_socket.native_handle()),
      _pause(_socket.get_executor()) {
  boost::system::error_code ignored;
  _socket.set_option(asio::ip::tcp::no_delay(true), ignored);
}

void TcpTransport::Read() {
  _socket.async_read_some(asio::buffer(_chunk),
                          [self = shared_from_this()](auto error, size_t size) {
                            if (self->_closed) return;
                            if (error) {
                              const bool ended = error == asio::error::eof;
                              return self->Close(ended ? YASIO_ERR_END_OF_STREAM : error.value());
                            }
                            self->_received.append(self->_chunk.data(), size);
                            if (self->TakeFrames()) self->ReadWhenHeard();
                          });
}

void TcpTransport::ReadWhenHeard() {
  if (!Owner().Congested()) return Read();
  _pause.expires_after(std::chrono::milliseconds(5));
  _pause.async_wait([self = shared_from_this()](auto error) {
    if (!error && !self->_closed) self->ReadWhenHeard();
  });
}

bool TcpTransport::TakeFrames() {
  while (_received.size() - _start >= 4) {
    const auto* field = reinterpret_cast<const unsigned char*>(_received.data() + _start);
    const auto length = static_cast<int32_t>(uint32_t{field[0]} << 24 | uint32_t{field[1]} << 16 |
                                             uint32_t{field[2]} << 8 | field[3]);
    if (length < 0 || length > ChannelSettings::largestFrame - 4) {
      Owner().Print()(1, "channel {} closes: a frame says it is {} bytes long", Channel(), length);
      Close(YASIO_ERR_BAD_LENGTH);
      return false;
    }
    const size_t frame = 4 + static_cast<size_t>(length);
    if (_received.size() - _start < frame) break;
    Owner().Received(*this, _received.substr(_start, frame));
    _start += frame;
  }
  // Moves what is left to the front only now and then, so that many small frames cost little.
  if (_start == _received.size() || _start >= _chunk.size()) {
    _received.erase(0, _start);
    _start = 0;
  }
  return true;
}

void TcpTransport::Write(std::string bytes) {
  if (_closed || bytes.empty()) return;
  _writes.push_back(std::move(bytes));
  if (_writes.size() == 1) WriteNext();
}

// All that waits goes in one write.
void TcpTransport::WriteNext() {
  _sending.clear();
  for (const std::string& bytes : _writes) _sending.push_back(asio::buffer(bytes));
  asio::async_write(_socket, _sending,
                    [self = shared_from_this(), count = _writes.size()](auto error, size_t) {
                      if (self->_closed) return;
                      if (error) return self->Close(error.value());
                      self->_writes.erase(self->_writes.begin(), self->_writes.begin() + count);
                      if (!self->_writes.empty()) self->WriteNext();
                    });
}

void TcpTransport::Close(int status) {
  if (_closed) return;
  const auto self = shared_from_this();
  _closed = true;
  _descriptor = -1;
  boost::system::error_code ignored;
  _socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  _socket.close(ignored);
  _pause.cancel();
  _writes.clear();
  Owner().Lost(*this, status);
}

uint32_t TcpTransport::RoundTrip() const {
  tcp_info info{};
  socklen_t size = sizeof info;
  const int descriptor = _descriptor;
  if (descriptor < 0 || getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
  return info.tcpi_rtt;
}

}  // namespace tamrik::yasio
