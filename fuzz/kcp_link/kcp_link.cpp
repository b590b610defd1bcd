// An input runs a conversation from end A to end B over a link that loses, delays and reorders
// datagrams: two bytes of settings, then steps of one byte each, some followed by a length or a
// time. Whatever the link did, B receives A's messages whole, once and in order, and all of them
// once the link heals, unless A gave up on it.

#include <deque>

#include "fuzz/kcp_settings.h"
#include "fuzz/target.h"
#include "platform/base/bytes.h"
#include "platform/kcp/engine.h"

namespace tamrik::fuzz {
namespace {

using Datagrams = std::deque<std::string>;

// Message `index` holds its index and then its own pattern of letters.
std::string MessageOf(size_t index, size_t length) {
  std::string message;
  AppendInteger(message, static_cast<uint32_t>(index));
  for (size_t i = 0; i < length; ++i) message += static_cast<char>('a' + (index + i) % 26);
  return message;
}

void Deliver(Datagrams& link, kcp::Engine& to, uint32_t now) {
  if (link.empty()) return;
  Require(to.Input(link.front(), now), "a datagram of the other end is taken");
  link.pop_front();
}

}  // namespace

void Run(std::string_view input) {
  ByteReader reader(input);
  const kcp::Settings settings = ReadKcpSettings(reader, 2);
  Datagrams toB, toA;
  kcp::Engine a(
      7, [&](std::string_view datagram) { toB.emplace_back(datagram); }, settings);
  kcp::Engine b(
      7, [&](std::string_view datagram) { toA.emplace_back(datagram); }, settings);
  uint32_t now = 0xFFFF0000;  // so that the clock wraps
  size_t sent = 0, received = 0;
  const auto take = [&] {
    while (const auto message = b.Receive()) {
      Require(received < sent && *message == MessageOf(received, message->size() - 4),
              "messages arrive whole, once and in order");
      ++received;
    }
  };

  while (reader.Remaining() > 0) {
    switch (reader.Read<uint8_t>() % 8) {
      case 0: {
        const size_t length = reader.Read<uint8_t>() * 40u;
        Require(a.Send(MessageOf(sent++, length)), "a message is queued");
        break;
      }
      case 1:
        Deliver(toB, b, now);
        break;
      case 2:
        Deliver(toA, a, now);
        break;
      case 3:
        if (!toB.empty()) toB.pop_front();
        break;
      case 4:
        if (!toA.empty()) toA.pop_front();
        break;
      case 5:
        if (!toB.empty()) toB.push_back(toB.front()), toB.pop_front();
        break;
      case 6:
        if (!toB.empty()) toB.push_back(toB.front());
        break;
      case 7:
        now += reader.Read<uint8_t>() * 5u;
        a.Update(now);
        b.Update(now);
        break;
    }
    take();
  }

  // Half an hour, long enough for the longest backoff and window probe.
  for (const uint32_t start = now;
       kcp::Distance(start, now) < 1'800'000 && received < sent && !a.IsLinkDead();) {
    const uint32_t nextA = a.NextUpdate(now), nextB = b.NextUpdate(now);
    now = kcp::Distance(nextA, nextB) >= 0 ? nextA : nextB;  // the sooner, as the clock wraps
    a.Update(now);
    b.Update(now);
    while (!toB.empty() || !toA.empty()) {
      Deliver(toB, b, now);
      Deliver(toA, a, now);
    }
    take();
  }
  Require(received == sent || a.IsLinkDead(), "a healed link delivers every message");
}

}  // namespace tamrik::fuzz
