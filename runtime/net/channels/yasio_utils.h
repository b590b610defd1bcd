#pragma once

#include <cstdint>
#include <tuple>

#include "runtime/net/channels/native_views.h"

namespace tamrik {

/// The header bytes of outgoing packets, which every received header overwrites, and the channel
/// count of the service that channel sockets start. Process-wide; main thread only.
class YasioUtils {
 public:
  /// Beyond this a compressed body is dropped rather than expanded.
  static constexpr size_t largestBody = size_t{64} << 20;

  static inline int32_t MAX_CHANNELS = 1;
  static inline uint8_t VERSION = 12;
  /// 2 compresses bodies, in both directions.
  static inline uint8_t FLAG = 1;

  /// The view, and the lease that owns its bytes: dispose of it after the write.
  static std::tuple<NativeDataView, std::shared_ptr<ByteLease>> Encode(std::string_view msg);
  /// Fails if a compressed body is damaged or too large.
  static std::string Decode(const NativeDataView& ud);
};

}  // namespace tamrik
