#pragma once

#include <cstdint>
#include <string>

namespace tamrik::yasio {

enum EventKind { connectResponse = 1, connectionLost = 2, packetKind = 3 };

/// What a service tells its owner, in the order it happened.
struct Event {
  int kind;
  int status;
  int channel;
  intptr_t transport;
  /// One whole packet, for `packetKind`.
  std::string packet;
};

}  // namespace tamrik::yasio
