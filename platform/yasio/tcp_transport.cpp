#include "platform/yasio/tcp_transport.h"

#include <algorithm>
#include <cstring>

#include <boost/asio/write.hpp>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include "platform/base/scope_exit.h"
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
  // Straight into the bytes that will be handed over, behind the frame that is still arriving:
  // into all the room that they have, unless that is little. The bytes keep their length past
  // what has been read, so that their room is not cleared again before every read.
  if (_received.size() - _filled < readSize) {
    _received.resize(std::max(_received.capacity(), _filled + readSize));
  }
  _socket.async_read_some(asio::buffer(_received.data() + _filled, _received.size() - _filled),
                          [self = shared_from_this()](auto error, size_t size) {
                            if (self->_closed) return;
                            if (error) {
                              const bool ended = error == asio::error::eof;
                              return self->Close(ended ? YASIO_ERR_END_OF_STREAM : error.value());
                            }
                            self->_filled += size;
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
  if (!_batch) _batch = Owner().TakeBatch();
  Batch* const batch = _batch.get();
  size_t start = 0;
  bool bad = false;
  while (_filled - start >= 4) {
    const auto* field = reinterpret_cast<const unsigned char*>(_received.data() + start);
    const auto length = static_cast<int32_t>(uint32_t{field[0]} << 24 | uint32_t{field[1]} << 16 |
                                             uint32_t{field[2]} << 8 | field[3]);
    if (length < 0 || length > ChannelSettings::largestFrame - 4) {
      Owner().Print()(1, "channel {} closes: a frame says it is {} bytes long", Channel(), length);
      bad = true;
      break;
    }
    const size_t frame = 4 + static_cast<size_t>(length);
    if (_filled - start < frame) break;
    batch->events.push_back({packetKind, 0, Channel(), Handle(), start, frame});
    start += frame;
  }
  if (!batch->events.empty()) {
    // The frame that is still arriving starts the next bytes; the whole ones go as they are.
    std::string rest = Owner().TakeSpare();
    const size_t arriving = _filled - start;
    if (rest.size() < arriving) rest.resize(arriving);
    std::memcpy(rest.data(), _received.data() + start, arriving);
    _filled = arriving;
    batch->bytes = std::exchange(_received, std::move(rest));
    Owner().Received(*this, std::move(_batch));
  }
  // The frames before a bad length arrived whole, and are delivered before the loss.
  if (bad) Close(YASIO_ERR_BAD_LENGTH);
  return !bad;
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
  Owner().WriteBegun();
  asio::async_write(_socket, _sending,
                    [self = shared_from_this(), count = _writes.size()](auto error, size_t) {
                      // Last, once this transport has gone on with what it holds.
                      const ScopeExit ended([&] { self->Owner().WriteEnded(); });
                      if (self->_closed) return;
                      if (error) return self->Close(error.value());
                      for (size_t i = 0; i < count; ++i) {
                        self->Owner().GiveSpare(std::move(self->_writes.front()));
                        self->_writes.pop_front();
                      }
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
