// An input is a peer's side of a conversation: the settings of our end, a start time, and then
// datagrams from the peer, messages of ours, flushes and the passing of time, in any order.

#include "fuzz/kcp_settings.h"
#include "fuzz/target.h"
#include "platform/base/bytes.h"
#include "platform/kcp/engine.h"

namespace tamrik::fuzz {
namespace {

constexpr uint32_t conversation = 1;

}  // namespace

void Run(std::string_view input) {
  ByteReader reader(input);
  const kcp::Settings settings = ReadKcpSettings(reader, 4);
  uint32_t now = reader.Read<uint32_t>();
  kcp::Engine engine(
      conversation,
      [&](std::string_view datagram) {
        Require(datagram.size() <= kcp::maxDatagramBytes, "a datagram fits the path");
      },
      settings);

  size_t received = 0, peerBytes = 0;
  const auto drain = [&] {
    while (const auto message = engine.Receive()) {
      Require(message->size() <= kcp::maxMessageBytes, "a message is of a length that was sent");
      received += message->size();
    }
    Require(received <= peerBytes, "every byte received came from the peer");
  };

  while (reader.Remaining() > 0) {
    const auto kind = reader.Read<uint8_t>();
    switch (kind % 4) {
      case 0: {
        const std::string_view datagram =
            reader.Take(std::min<size_t>(reader.Read<uint16_t>(), reader.Remaining()));
        if (engine.Input(datagram, now)) peerBytes += datagram.size();
        break;
      }
      case 1:
        now += reader.Read<uint8_t>() * 10u;
        engine.Update(now);
        Require(kcp::Distance(now, engine.NextUpdate(now)) >= 0, "an update is not overdue");
        break;
      case 2: {
        const size_t length = reader.Read<uint16_t>() * 8u;
        Require(engine.Send(std::string(length, 'm')) == (length <= kcp::maxMessageBytes),
                "a message is queued unless it is too long");
        break;
      }
      case 3:
        engine.Flush(now);
        break;
    }
    drain();
  }
  for (int round = 0; round < 4; ++round) engine.Update(now += 5000);
  drain();
}

}  // namespace tamrik::fuzz
