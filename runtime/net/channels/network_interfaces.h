#pragma once

#include <string>
#include <tuple>

#include "runtime/net/channels/native_views.h"

namespace tamrik {

/// What a listener is told.
enum class NetworkEventType { CONNECT_SUCCESS = 0, CONNECT_FAILED = 1, CONNECTION_LOST = 2 };

/// What a packet handler is told.
enum class NetworkEvent {
  CONNECT_SUCCESS = 1,
  CONNECT_FAILED = 2,
  CONNECTION_LOST = 3,
  PACKET = 4
};

/// Frames the messages of a service, in both directions.
class INetworkPacketHandler {
 public:
  /// The command, the body, and the lease that vouches for the body.
  using Decoded = std::tuple<int, NativeDataView, std::shared_ptr<ByteLease>>;

  virtual ~INetworkPacketHandler() = default;

  /// The framing of a channel, as option text for the native library.
  virtual std::string GetOptions(int channel) = 0;
  virtual int GetHeaderSize() = 0;
  /// Writes the `GetHeaderSize()` bytes of the header of a message of `bodySize` bytes.
  virtual void EncodeHeader(int cmd, size_t bodySize, unsigned char* header) = 0;
  /// Writes the header and the body to the output buffer `ob`.
  virtual void EncodePDU(int cmd, const NativeDataView& ud, intptr_t ob) = 0;
  /// The packet is at least a header long; the body is viewed in place, under the packet's lease.
  virtual Decoded DecodePDU(NativeDataView packet) = 0;
  virtual void HandleEvent(NetworkEvent ev, int cmd, const NativeDataView& ud, int channel) = 0;
};

/// Hears of the connections of a service's channels.
class NetworkEventListener {
 public:
  virtual ~NetworkEventListener() = default;

  virtual void OnConnectSuccess(int channel) = 0;
  virtual void OnConnectFailed(int ec, int channel) = 0;
  virtual void OnConnectionLost(int ec, int channel) = 0;
};

}  // namespace tamrik
