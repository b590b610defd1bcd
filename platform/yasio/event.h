#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamrik::yasio {

enum EventKind { connectResponse = 1, connectionLost = 2, packetKind = 3 };

/// What a service tells its owner, in the order it happened.
struct Event {
  int kind;
  int status;
  int channel;
  intptr_t transport;
  /// One whole packet, for `packetKind`: where it lies in the bytes of its batch.
  size_t offset = 0;
  size_t length = 0;
};

/// Events that arrived together, and the bytes that their packets lie in. The I/O thread hands a
/// whole read over at once, so that a packet is neither copied nor allocated on its own.
struct Batch {
  std::string bytes;
  std::vector<Event> events;

  std::string_view Packet(const Event& event) const {
    return std::string_view(bytes).substr(event.offset, event.length);
  }
};

}  // namespace tamrik::yasio
