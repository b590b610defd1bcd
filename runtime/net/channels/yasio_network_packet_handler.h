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

  /// Sets `handleEvent` for good, for a handler that no script can reach, such as the one that a
  /// socket makes for its own service. Nothing then replaces it while it runs, so that each packet
  /// reaches it without a share of it for the call.
  void FixHandler(Callback<void(int, const NativeDataView&, int)> handler) {
    handleEvent = std::move(handler);
    _handlerFixed = true;
  }

 private:
  bool _handlerFixed = false;
};

}  // namespace tamrik
