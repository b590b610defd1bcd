#pragma once

#include "platform/base/bytes.h"
#include "platform/kcp/engine.h"

namespace tamrik::fuzz {

/// An engine's settings from two bytes of input. Windows grow by `windowStep` segments a value.
inline kcp::Settings ReadKcpSettings(ByteReader& reader, int windowStep) {
  const auto flags = reader.Read<uint8_t>();
  const auto windows = reader.Read<uint8_t>();
  return {.noDelay = (flags & 1) != 0,
          .interval = 10 + (flags >> 4) * 20,
          .fastResend = (flags >> 1) & 3,
          .congestionWindow = (flags & 8) != 0,
          .sendWindow = 1 + (windows & 15) * windowStep,
          .receiveWindow = 1 + (windows >> 4) * windowStep};
}

}  // namespace tamrik::fuzz
