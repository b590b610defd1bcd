#pragma once

#include <string>

#include "platform/yasio/registry.h"

namespace tamrik::yasio {

/// The bytes of a message being put together. One thread at a time.
struct OutputBuffer {
  /// Beyond this, writes are refused: no frame could carry them.
  static constexpr size_t mostBytes = size_t{64} << 20;

  std::string bytes;
};

/// Every output buffer, for the handles that scripts pass back.
Registry<OutputBuffer>& Buffers();

}  // namespace tamrik::yasio
