#pragma once

#include "platform/base/callback.h"
#include "runtime/net/channels/network_interfaces.h"

namespace tamrik {

/// The channel packet: a 4-byte length (the 6 header bytes after it and the body), the version
/// byte, a 4-byte command, the flag byte, and the body; big-endian.
class YasioNetworkPacketHandler final : public INetworkPacketHandler {
 public:
  static constexpr int PROTO_HEADER_SIZE = 10;

  std::string GetOptions(int channel) override;
  int GetHeaderSize() override { return PROTO_HEADER_SIZE; }
  void EncodeHeader(int cmd, size_t bodySize, unsigned char* header) override;
  void EncodePDU(int cmd, const NativeDataView& ud, intptr_t ob) override;
  /// Keeps the header's version and flag in `YasioUtils`.
  Decoded DecodePDU(NativeDataView packet) override;
  void HandleEvent(NetworkEvent ev, int cmd, const NativeDataView& ud, int channel) override;

  /// Gets the packets: command, body, channel.
  Callback<void(int, const NativeDataView&, int)> handleEvent;
};

}  // namespace tamrik
