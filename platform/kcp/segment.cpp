/*
 * Writes and reads the wire form of segments, several to a datagram. Both functions must keep the
 * same field order and widths, which add up to `headerBytes`: 4 + 1 + 1 + 2 + 4 + 4 + 4 + 4 = 24.
 */
#include "platform/kcp/segment.h"

#include "platform/base/bytes.h"

namespace tamrik::kcp {

void AppendSegment(std::string& datagram, const Segment& segment) {
  AppendInteger(datagram, segment.conversation);
  AppendInteger(datagram, static_cast<uint8_t>(segment.command));
  AppendInteger(datagram, segment.fragmentsLeft);
  AppendInteger(datagram, segment.window);
  AppendInteger(datagram, segment.timestamp);
  AppendInteger(datagram, segment.sequence);
  AppendInteger(datagram, segment.nextExpected);
  AppendInteger(datagram, static_cast<uint32_t>(segment.payload.size()));
  datagram += segment.payload;
}

std::optional<std::vector<Segment>> ParseDatagram(std::string_view datagram) {
  std::vector<Segment> segments;
  for (ByteReader reader(datagram); reader.Remaining() >= headerBytes;) {
    // The braces guarantee that the reads run from left to right, in wire order.
    Segment segment{.conversation = reader.Read<uint32_t>(),
                    .command = Command{reader.Read<uint8_t>()},
                    .fragmentsLeft = reader.Read<uint8_t>(),
                    .window = reader.Read<uint16_t>(),
                    .timestamp = reader.Read<uint32_t>(),
                    .sequence = reader.Read<uint32_t>(),
                    .nextExpected = reader.Read<uint32_t>()};
    const uint32_t length = reader.Read<uint32_t>();
    // The enum can hold any byte, so an unknown command shows up only here.
    const bool known = segment.command >= Command::Push && segment.command <= Command::TellWindow;
    // The length comes from the peer and must be checked before that many bytes are taken. One bad
    // segment rejects the whole datagram.
    if (!known || length > reader.Remaining()) return std::nullopt;
    segment.payload = reader.Take(length);
    segments.push_back(segment);
  }
  if (segments.empty()) return std::nullopt;
  return segments;
}

}  // namespace tamrik::kcp
