#include <zlib.h>

#include "runtime/net/channels/network_service_manager.h"
#include "runtime/net/channels/yasio_ni.h"
#include "tests/runtime/net/net_test.h"
#include "tests/servers/plain_peer.h"
#include "tests/support/hex.h"

namespace tamrik {
namespace {

using test::FromHex;
using testing::ElementsAre;
using testing::HasSubstr;

/// A channel socket on channel 0, whose events are kept as "tag:message" or "tag:cmd:bytes".
class ChannelSocket : public test::NetTest {
 protected:
  ChannelSocket() {
    Run(R"(
      Y, U = P.YasioSocket.Instance, P.YasioUtils
      NI, API = Yasio.API.YASIO_NI, Yasio.API
      K = NI.YEnums
      events = {}
      Y:OnEvent('*', function(e)
        events[#events + 1] = e.Tag .. ':' .. (e.Data and (e.cmd .. ':' .. e.Data) or e.Msg)
      end))");
  }

  void Start() {
    Run("Y:CreateNetworkService()");
    EXPECT_THAT(TakeEvents(1), ElementsAre("open:Open Socket"));
  }

  /// Connects to the peer over TCP.
  void Connect() {
    Run(fmt::format("Y:Connect('127.0.0.1', {}, 3)", peer.Port()));
    peer.Accept();
    EXPECT_THAT(TakeEvents(1), ElementsAre("connect:Connect Success"));
  }

  test::TcpPeer peer;
};

/// The peer's own framing, with zlib called directly: nothing of ours.
std::string Packet(int version, int cmd, int flag, std::string_view body) {
  const uint32_t length = body.size() + 6;
  std::string packet{char(length >> 24), char(length >> 16), char(length >> 8), char(length),
                     char(version),      char(cmd >> 24),    char(cmd >> 16),   char(cmd >> 8),
                     char(cmd),          char(flag)};
  return packet.append(body);
}

std::string Deflated(std::string_view text) {
  uLongf size = compressBound(text.size());
  std::string bytes(size, '\0');
  compress(reinterpret_cast<Bytef*>(bytes.data()), &size,
           reinterpret_cast<const Bytef*>(text.data()), text.size());
  bytes.resize(size);
  const uint32_t length = text.size();
  return bytes + std::string{char(length), char(length >> 8), char(length >> 16), char(length >> 24)};
}

std::string Inflated(std::string_view bytes, size_t size) {
  std::string text(size, '\0');
  uLongf length = size;
  uncompress(reinterpret_cast<Bytef*>(text.data()), &length,
             reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  return text.substr(0, length);
}

TEST_F(ChannelSocket, WritesItsPacketsByteForByteAndTakesThemHoweverTheyArrive) {
  Start();
  Connect();

  Run("Y:Send(1001, 'abc'); Y:Send(7, '')");
  EXPECT_EQ(peer.Receive(23), FromHex("00000009 0C 000003E9 01 616263  00000006 0C 00000007 01"));

  for (const char byte : Packet(5, 2, 1, "A")) peer.Send(std::string(1, byte));
  peer.Send(Packet(5, 3, 1, "BC") + Packet(6, 4, 1, "") + Packet(6, 70000, 1, std::string(300, 'x')));
  EXPECT_THAT(TakeEvents(4), ElementsAre("message:2:A", "message:3:BC", "message:4:",
                                         "message:70000:" + std::string(300, 'x')));
  Run("Y:Send(1, 'z'); assert(U.VERSION == 6 and U.FLAG == 1)");
  EXPECT_EQ(peer.Receive(11), FromHex("00000007 06 00000001 01 7A"));
}

TEST_F(ChannelSocket, CompressionFollowsThePeersFlag) {
  Start();
  Connect();
  const std::string text = "a message that the peer has compressed, compressed";
  peer.Send(Packet(12, 9, 2, Deflated(text)));
  EXPECT_THAT(TakeEvents(1), ElementsAre("message:9:" + text));

  Run("Y:Send(10, ('reply '):rep(20))");
  const std::string header = peer.Receive(10);
  EXPECT_EQ(header.substr(4), FromHex("0C 0000000A 02"));
  const uint32_t length = uint8_t(header[0]) << 24 | uint8_t(header[1]) << 16 |
                          uint8_t(header[2]) << 8 | uint8_t(header[3]);
  const std::string body = peer.Receive(length - 6);
  std::string replies;
  for (int i = 0; i < 20; ++i) replies += "reply ";
  EXPECT_EQ(Inflated(body, 1000), replies);
  EXPECT_EQ(body.substr(body.size() - 4), FromHex("78000000"));

  peer.Send(Packet(12, 11, 1, "plain"));
  EXPECT_THAT(TakeEvents(1), ElementsAre("message:11:plain"));
  Run("Y:Send(12, 'again')");
  EXPECT_EQ(peer.Receive(15), Packet(12, 12, 1, "again"));
}

TEST_F(ChannelSocket, DropsWhatItCannotReadAndGoesOn) {
  Start();
  Connect();
  peer.Send(FromHex("00000005 0C 00000001"));                         // Shorter than a header.
  peer.Send(Packet(12, 2, 2, "not a compressed body"));
  peer.Send(Packet(12, 3, 2, Deflated(std::string(65 << 20, 'z'))));  // Expands beyond 64 MiB.
  peer.Send(Packet(12, 4, 1, "fine"));
  EXPECT_THAT(TakeEvents(1), ElementsAre("message:4:fine"));
  EXPECT_EQ(log.Count("yasio drops"), 3);
}

TEST_F(ChannelSocket, ALengthBelowZeroOrBeyondTheLargestFrameCloses) {
  Start();
  for (const char* length : {"FFFFFFFF", "009FFFFD", "80000000"}) {
    Connect();
    peer.Send(FromHex(length));
    EXPECT_THAT(TakeEvents(1), ElementsAre("connectClose:ec:-3")) << length;
    EXPECT_EQ(peer.Receive(1), "");
  }
}

TEST_F(ChannelSocket, ReportsRefusedAndLostConnectionsAndConnectsAgain) {
  Start();
  int closedPort;
  {
    test::TcpPeer gone;
    closedPort = gone.Port();
  }
  Run(fmt::format("Y:Connect('127.0.0.1', {}, 3)", closedPort));
  EXPECT_THAT(TakeEvents(1), ElementsAre("connectError:ec:111"));

  Connect();
  peer.Hang();
  EXPECT_THAT(TakeEvents(1), ElementsAre("connectClose:ec:-4"));
  Run("Y:Send(1, 'late')");
  EXPECT_TRUE(log.Has("Can't send message to the channel: 0, the session not ok!"));

  Connect();
  Run("Y:Send(1, 'back')");
  EXPECT_EQ(peer.Receive(14), Packet(12, 1, 1, "back"));
  Run("Y:Disconnect()");
  EXPECT_THAT(TakeEvents(1), ElementsAre("connectClose:ec:-5"));
  EXPECT_EQ(peer.Receive(1), "");
}

}  // namespace
}  // namespace tamrik
