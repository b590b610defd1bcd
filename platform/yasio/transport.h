#pragma once

#include <cstdint>
#include <string>

namespace tamrik::yasio {

class Service;

/// One connection of a channel, or one peer of a datagram server. Its handle is valid from its
/// connect response until it has reported its loss. I/O thread, but for what is marked.
class Transport {
 public:
  Transport(Service& owner, int channel) : _owner(owner), _channel(channel) {}
  Transport(const Transport&) = delete;
  virtual ~Transport() = default;

  Service& Owner() const { return _owner; }
  int Channel() const { return _channel; }
  intptr_t Handle() const { return _handle; }
  void SetHandle(intptr_t handle) { _handle = handle; }

  /// Sends the bytes as they are; a datagram transport sends them as one message.
  virtual void Write(std::string bytes) = 0;
  /// Any thread. Whether what is written is one stream of bytes, so that writes may be joined.
  virtual bool Streams() const { return false; }
  /// Reports the loss with `status`, once; later calls do nothing.
  virtual void Close(int status) = 0;
  /// Any thread. Microseconds; 0 where there is no measure.
  virtual uint32_t RoundTrip() const { return 0; }

  /// Under the owner's lock of writes: whether the owner has reported the loss, after which its
  /// writers no longer keep the transport at hand.
  bool LostToWriters() const { return _lostToWriters; }
  void LoseToWriters() { _lostToWriters = true; }

 private:
  Service& _owner;
  int _channel;
  intptr_t _handle = 0;
  bool _lostToWriters = false;
};

}  // namespace tamrik::yasio
