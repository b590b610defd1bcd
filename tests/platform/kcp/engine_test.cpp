/*
 * Checks the KCP engine byte by byte against hand-written segments, then end to end across a bad
 * link. The engine has no clock or socket of its own: callers pass the time to Flush, Update and
 * Input, and outgoing datagrams go to a callback. The wire tests collect those datagrams and feed
 * replies in as hexadecimal, so each time-out and window change happens at an exact millisecond.
 * The last test joins two engines and demands that messages arrive once and in order.
 */
#include "platform/kcp/engine.h"

#include <map>
#include <utility>

#include <gmock/gmock.h>

#include "tests/support/bad_link.h"
#include "tests/support/hex.h"

namespace tamrik::kcp {
namespace {

using test::FromHex;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Settings fast{
    .noDelay = true, .interval = 10, .fastResend = 2, .congestionWindow = false};

// Segments below are written as:
// conversation, command, fragments left, window, timestamp, sequence, next expected, length,
// payload
class KcpWire : public testing::Test {
 protected:
  std::vector<std::string> Flush(uint32_t now) {
    engine.Flush(now);
    // Hands over the datagrams of this flush and leaves the list empty, so a later flush shows
    // just its own.
    return std::exchange(sent, {});
  }
  bool Input(std::string_view hex, uint32_t now = 0) { return engine.Input(FromHex(hex), now); }

  std::vector<std::string> sent;
  Engine engine{0x01020304, [this](std::string_view bytes) { sent.emplace_back(bytes); }, fast};
};

TEST_F(KcpWire, PushesAndAcknowledgementsHaveThePublishedLayout) {
  engine.Send("hi");
  // Numbers are little-endian: conversation 0x01020304 appears as 04030201, and 2000 is a free
  // window of 32 segments.
  EXPECT_THAT(Flush(0x0a0b),
              ElementsAre(FromHex("04030201 51 00 2000 0b0a0000 00000000 00000000 02000000 6869")));

  // One datagram acknowledges ours and pushes sequence 0; the unread message takes up window.
  EXPECT_TRUE(
      Input("04030201 52 00 8000 0b0a0000 00000000 01000000 00000000"
            "04030201 51 00 8000 44332211 00000000 01000000 02000000 6f6b",
            0x0a10));
  // The window has shrunk from 0x20 to 0x1f for the one unread message, the peer's timestamp is
  // echoed, and 1 is expected next. Even at this late time "hi" is not sent again, because it has
  // been acknowledged.
  EXPECT_THAT(Flush(0x9000),
              ElementsAre(FromHex("04030201 52 00 1f00 44332211 00000000 01000000 00000000")));
  EXPECT_EQ(engine.Receive(), "ok");
  EXPECT_EQ(engine.Backlog(), 0);
}

TEST_F(KcpWire, FragmentsCountDown) {
  // A header takes 24 bytes, so 1376 bytes of payload fill a datagram of 1400. One byte more than
  // two full pieces makes three, numbered 2, 1 and 0, and 0 marks the end of the message.
  engine.Send(std::string(2 * 1376 + 1, 'x'));
  const std::string full(1376, 'x');
  EXPECT_THAT(Flush(1),
              ElementsAre(FromHex("04030201 51 02 2000 01000000 00000000 00000000 60050000") + full,
                          FromHex("04030201 51 01 2000 01000000 01000000 00000000 60050000") + full,
                          FromHex("04030201 51 00 2000 01000000 02000000 00000000 01000000 78")));
  // 350,880 bytes are exactly 255 pieces of 1376; one more byte would need a 256th and is refused.
  EXPECT_TRUE(engine.Send(std::string(350'880, 'x')));
  EXPECT_FALSE(engine.Send(std::string(350'881, 'x')));
}

TEST_F(KcpWire, AClosedWindowIsProbedAndAProbeIsAnswered) {
  // Command 53 asks for our window and at the same time announces that the peer's own is 0.
  Input("04030201 53 00 0000 00000000 00000000 00000000 00000000");
  engine.Send("a");
  // The question is answered with command 54, but "a" has to wait for room.
  EXPECT_THAT(Flush(0),
              ElementsAre(FromHex("04030201 54 00 2000 00000000 00000000 00000000 00000000")));
  EXPECT_THAT(Flush(6999), IsEmpty());
  // Seven seconds after the window was found closed, the engine asks in turn; without this a lost
  // window update would stall the connection for good.
  EXPECT_THAT(Flush(7000),
              ElementsAre(FromHex("04030201 53 00 2000 00000000 00000000 00000000 00000000")));

  // The answer opens the window to one segment, enough to release "a" in the next flush.
  Input("04030201 54 00 0100 00000000 00000000 00000000 00000000");
  EXPECT_THAT(Flush(7001),
              ElementsAre(FromHex("04030201 51 00 2000 591b0000 00000000 00000000 01000000 61")));
}

TEST_F(KcpWire, ASegmentIsResentWhenSkippedTwiceOrTimedOut) {
  for (const char* message : {"a", "b", "c"}) engine.Send(message);
  Flush(0);
  // Acknowledges sequence 1 while 0 is still missing: the first skip. With fastResend at 2, the
  // second skip below triggers the resend without waiting for a time-out.
  Input("04030201 52 00 2000 00000000 01000000 00000000 00000000", 5);
  EXPECT_THAT(Flush(5), IsEmpty());
  Input("04030201 52 00 2000 00000000 02000000 00000000 00000000", 6);
  EXPECT_THAT(Flush(6),
              ElementsAre(FromHex("04030201 51 00 2000 06000000 00000000 00000000 01000000 61")));
  // The first time-out is 200 ms, and the next half as long again.
  for (const auto& [now, count] : std::map<int, int>{{205, 0}, {206, 1}, {505, 0}, {506, 1}}) {
    // The resend at 6 falls due again at 6 + 200 = 206 and then at 206 + 300 = 506. Only "a" is
    // counted, as "b" and "c" were acknowledged, and the ordered map makes time run forward.
    EXPECT_EQ(Flush(now).size(), count) << now;
  }
}

TEST_F(KcpWire, MalformedDatagramsChangeNothing) {
  const std::string good = "04030201 51 00 2000 00000000 00000000 00000000 01000000 61";
  // In order: nothing at all, a header one byte short, another conversation, commands below and
  // above the known range, a length beyond the data, an acknowledgement of segments never sent,
  // and a good segment followed by one with an absurd length.
  for (const std::string& hex : std::vector<std::string>{
           "",
           "04030201 51 00 2000 00000000 00000000 00000000 000000",
           "05030201 51 00 2000 00000000 00000000 00000000 01000000 61",
           "04030201 50 00 2000 00000000 00000000 00000000 01000000 61",
           "04030201 55 00 2000 00000000 00000000 00000000 01000000 61",
           "04030201 51 00 2000 00000000 00000000 00000000 02000000 61",
           "04030201 51 00 2000 00000000 00000000 05000000 01000000 61",
           good + "04030201 51 00 2000 00000000 01000000 00000000 ffffffff",
       }) {
    EXPECT_FALSE(Input(hex)) << hex;
  }
  EXPECT_EQ(engine.Receive(), std::nullopt);
  // No acknowledgement is due, so even the good first segment of the last datagram was not taken
  // in: a datagram counts as a whole or not at all.
  EXPECT_THAT(Flush(0), IsEmpty());
  EXPECT_TRUE(Input(good));
  EXPECT_EQ(engine.Receive(), "a");
}

/// Some are empty, and some longer than the receive window.
std::string NumberedMessage(int number) {
  if (number % 1000 == 1) return "";
  // The long ones need 44 segments of 1376 bytes against a window of 32, so the receiver has to
  // accept a message in parts.
  return std::to_string(number) + std::string(number % 1000 == 2 ? 60'000 : number % 1500, '.');
}

TEST(Kcp, TenThousandMessagesCrossABadLinkOnceAndInOrderWhileTheClockWraps) {
  constexpr int count = 10'000;
  for (const Settings& settings : {fast, Settings{.interval = 10, .fastResend = 2}}) {
    test::BadLink there(1), back(2);
    Engine sender(7, there.Entrance(), settings), receiver(7, back.Entrance(), settings);
    for (int i = 0; i < count; ++i) sender.Send(NumberedMessage(i));

    int received = 0;
    // The clock starts 1000 ms before the 32-bit limit and passes 0 after 100 steps of 10 ms, so
    // timestamps must be compared by difference, not by size.
    uint32_t now = -1000u;
    // Backlog reaches 0 once the sender has nothing left to deliver or have acknowledged, so the
    // loop also waits out lost acknowledgements.
    for (int step = 0; sender.Backlog() > 0; ++step, now += 10) {
      ASSERT_LT(step, 5'000'000) << "stuck after " << received;
      sender.Update(now);
      for (const auto& datagram : there.Step()) EXPECT_TRUE(receiver.Input(datagram, now));
      // Emptying the receiver on each step reopens its window before its next Update reports it.
      while (const auto message = receiver.Receive()) {
        ASSERT_EQ(*message, NumberedMessage(received++));
      }
      receiver.Update(now);
      for (const auto& datagram : back.Step()) EXPECT_TRUE(sender.Input(datagram, now));
    }
    EXPECT_EQ(received, count);
  }
}

}  // namespace
}  // namespace tamrik::kcp
