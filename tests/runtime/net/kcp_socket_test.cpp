/*
 * Drives KCP sockets over UDP from Lua against peers of several kinds: one that writes raw
 * segments, one that runs its own KCP engine behind a lossy link, one that starts late and one
 * that stays silent. Most tests go through the recording socket and read its events with
 * `TakeEvents`; the last two use the transport itself. Both ends must use conversation 7, since
 * segments of another conversation are dropped.
 */
#include "platform/kcp/engine.h"
#include "tests/runtime/net/net_test.h"
#include "tests/servers/plain_peer.h"
#include "tests/support/bad_link.h"
#include "tests/support/hex.h"

namespace tamrik {
namespace {

using test::FromHex;
using testing::ElementsAre;
using testing::HasSubstr;

class KcpTransport : public test::NetTest {
 protected:
  KcpTransport() { Let("url", fmt::format("WSS://127.0.0.1:{}", peer.Port())); }

  // The connect event comes although the peer has sent nothing.
  void Connect() {
    Run("socket = record(P.Sockets.Socket(0, true, url, 7, 0)); socket:ConnectSocketTask()");
    EXPECT_THAT(TakeEvents(1), ElementsAre("connect:socket is connected"));
  }

  test::UdpPeer peer;
};

// Conversation, command, fragments left, window, timestamp, sequence, next expected, length, bytes.
TEST_F(KcpTransport, SpeaksToAPeerThatWritesItsSegmentsByHand) {
  Connect();
  Run("socket:Send('hi')");
  // Bytes 8 to 11 hold the timestamp, which differs from run to run, so they are zeroed before
  // comparing. Numbers are little-endian: 02000000 is the length 2 of "hi".
  EXPECT_EQ(peer.Receive().replace(8, 4, 4, '\0'),
            FromHex("07000000 51 00 0001 00000000 00000000 00000000 02000000 6869"));

  const std::string half(3000, 'x');
  // None of the next three may raise an event: no valid header, conversation 8 instead of 7, and
  // an empty message. The last of them uses up sequence 0, so the halves follow as 1 and 2.
  peer.Send("not a segment");
  peer.Send(FromHex("08000000 51 00 2000 00000000 00000000 01000000 01000000 21"));
  peer.Send(FromHex("07000000 51 00 2000 00000000 00000000 01000000 00000000"));
  // Fragments count down to 0, so 01 announces one more piece. b80b0000 is 3000, and both pieces
  // come out as one message of 6000 bytes.
  peer.Send(FromHex("07000000 51 01 2000 00000000 01000000 01000000 b80b0000") + half);
  peer.Send(FromHex("07000000 51 00 2000 00000000 02000000 01000000 b80b0000") + half);
  EXPECT_THAT(TakeEvents(1), ElementsAre("message:" + half + half));

  // An empty datagram counts as the peer closing: first the error, then the close.
  peer.Send("");
  EXPECT_THAT(TakeEvents(2),
              ElementsAre("connectError:socket closed by peer", "connectClose:socket is closed"));
  EXPECT_THAT(TakeErrors(), HasSubstr("socket closed by peer"));
  Run("assert(socket:IsSocketStatus('close'))");
}

TEST_F(KcpTransport, TenThousandMessagesComeBackOnceAndInOrderOverABadLink) {
  Connect();
  // All messages are queued before the peer reads any, so delivery rests on resending. The varying
  // run of dots gives them different lengths.
  Run("for i = 1, 10000 do socket:Send(i .. ('.'):rep(i % 100)) end");

  test::BadLink in(1), out(2);
  kcp::Engine echo(7, out.Entrance(), {true, 10, 2, false, 256, 256});
  // Each call carries waiting datagrams over the bad link into the echo engine, returns what it
  // has put together, and sends its output back over a second bad link.
  Until([&] {
    const auto time = std::chrono::steady_clock::now().time_since_epoch();
    // KCP counts milliseconds in 32 bits, so the cast keeps the low part and the clock may wrap.
    const auto now = static_cast<uint32_t>(time / std::chrono::milliseconds(1));
    while (const auto datagram = peer.TryReceive()) in.Send(*datagram);
    for (const std::string& datagram : in.Step()) echo.Input(datagram, now);
    while (const auto message = echo.Receive()) echo.Send(*message);
    echo.Update(now);
    for (const std::string& datagram : out.Step()) peer.Send(datagram);
    return Eval<int>("#events") >= 10'000;
  });
  // The number in each message must equal its place, so a lost, repeated or swapped message fails
  // at the first wrong position, as does one too many.
  Run("for i, e in ipairs(events) do assert(e == 'message:' .. i .. ('.'):rep(i % 100), e) end");
}

// The port refuses what is sent in the first half second, the first sending and a resend or two;
// KCP goes on resending until a server listens there.
TEST_F(KcpTransport, ReachesAServerThatStartsListeningAfterTheOpen) {
  // Takes a free port number and closes it again at once, so that nobody listens there yet.
  const int port = test::UdpPeer().Port();
  Let("late", fmt::format("127.0.0.1:{}", port));
  Run("socket = record(P.Sockets.Socket(0, true, late, 7, 0)); socket:ConnectSocketTask()");
  EXPECT_THAT(TakeEvents(1), ElementsAre("connect:socket is connected"));
  Run("socket:Send('hi')");
  const auto refused = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  Until([&] { return std::chrono::steady_clock::now() > refused; });

  test::UdpPeer server(port);
  // The header takes 24 bytes (4+1+1+2+4+4+4+4), and the message begins after it.
  EXPECT_EQ(server.Receive().substr(24), "hi");
  Run("assert(socket:IsSocketStatus('connect'), events[2])");
  EXPECT_EQ(TakeErrors(), "");
}

// A timeout of 0 seconds runs out without any wait worth noting. The error comes before the close,
// and `ReadyState` is already 3 when `onClose` runs.
TEST_F(KcpTransport, ASilentServerTimesOut) {
  Run(R"(
    local config = P.Sockets.Config()
    config.url, config.timeoutSec = url, 0
    transport, events = P.KcpSocket(config), {}
    transport.onError = function(e) table.insert(events, e.Msg) end
    transport.onClose = function() table.insert(events, transport.ReadyState .. '') end
    transport:Connect())");
  EXPECT_THAT(TakeEvents(2), ElementsAre("socket recv timeout", "3"));
  EXPECT_THAT(TakeErrors(), HasSubstr("socket recv timeout"));
}

// A transport binds its port when it is constructed, so a second one on the same port fails until
// the first is closed, whether or not that one was ever connected. Sending before `Connect` calls
// neither callback, as both are `error`. A message of 350880 bytes is the longest one taken; one
// byte more is answered with -1.
TEST_F(KcpTransport, RefusesWhatItCannotDoAndAlwaysGivesItsPortBack) {
  Run(R"(
    local config = P.Sockets.Config()
    config.url = '127.0.0.1:port'
    fails('not a port number', P.KcpSocket, config)

    config.url = url
    config.port = tonumber(P.HttpManager.FindNextAvailableUDPPort(1):match('^127.0.0.1:(%d+)$'))
    local idle = P.KcpSocket(config)
    fails('cannot bind', P.KcpSocket, config)
    idle:Send('early', error, error)
    idle:Close()

    local open, answers = P.KcpSocket(config), ''
    open:Connect()
    for _, size in ipairs {350880, 350881} do
      open:Send(('x'):rep(size), function(code) answers = answers .. code end,
                function() answers = answers .. 'taken ' end)
    end
    assert(answers == 'taken -1', answers)
    open:Close()
    P.KcpSocket(config))");
}

}  // namespace
}  // namespace tamrik
