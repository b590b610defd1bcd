#pragma once

#include <atomic>
#include <deque>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/yasio/event.h"
#include "platform/yasio/transport.h"

namespace tamrik::yasio {

/// A TCP connection that cuts the stream into frames: a 4-byte big-endian length field and as
/// many bytes as it says. A length below 0, or a frame above the largest, closes the connection.
class TcpTransport final : public Transport, public std::enable_shared_from_this<TcpTransport> {
 public:
  TcpTransport(Service& owner, int channel, boost::asio::ip::tcp::socket socket);

  /// Begins reading, once the transport has its handle.
  void Start() { Read(); }

  void Write(std::string bytes) override;
  bool Streams() const override { return true; }
  void Close(int status) override;
  uint32_t RoundTrip() const override;

 private:
  /// The least room that a read is given, in bytes.
  static constexpr size_t readSize = 32768;

  void Read();
  /// Reads once the owner has taken enough of the events.
  void ReadWhenHeard();
  /// Hands the whole frames over; false once the connection is closed.
  bool TakeFrames();
  void WriteNext();

  boost::asio::ip::tcp::socket _socket;
  std::atomic<int> _descriptor;
  boost::asio::steady_timer _pause;
  /// What has been read and not handed over, a frame that has not fully arrived, in its first
  /// `_filled` bytes; the rest is room for the next read.
  std::string _received;
  size_t _filled = 0;
  /// Where the frames of the next read go.
  std::shared_ptr<Batch> _batch;
  /// Their buffers stay where they are while more are queued.
  std::deque<std::string> _writes;
  std::vector<boost::asio::const_buffer> _sending;
  bool _closed = false;
};

}  // namespace tamrik::yasio
