/*
 * Drives the Yasio channels from Lua scripts against plain peers in the test process, and checks
 * both the bytes on the wire and the events that reach the script. Start creates the service and
 * has to come before Connect, which without a service only logs a refusal; both take their own
 * event, so a test goes on with an empty list. Packet, Deflated and Inflated are a second
 * implementation of the wire format to compare with. Other tests call the native functions
 * directly, and there the script has to dispatch its service before any callback runs.
 */
#include <zlib.h>

#include "runtime/net/channels/network_service_manager.h"
#include "runtime/net/channels/yasio_ni.h"
#include "runtime/net/channels/yasio_socket.h"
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
  // The globals set here are used by the scripts of all the tests. An empty body is still true in
  // Lua, so a message without bytes is kept as "message:4:" and not by its Msg. The second handler
  // would raise an error at the first event if it took the place of the first.
  ChannelSocket() {
    Run(R"(
      Y, U = P.YasioSocket.Instance, P.YasioUtils
      NI, API = Yasio.API.YASIO_NI, Yasio.API
      K = NI.YEnums
      events = {}
      Y:OnEvent('*', function(e)
        events[#events + 1] = e.Tag .. ':' .. (e.Data and (e.cmd .. ':' .. e.Data) or e.Msg)
      end)
      Y:OnEvent('*', error)  -- The first handler of a tag stays.)");
  }

  void Start() {
    Run("Y:CreateNetworkService()");
    EXPECT_THAT(TakeEvents(1), ElementsAre("open:Open Socket"));
  }

  /// Connects to the peer over TCP.
  void Connect() {
    // 3 is the socket type for TCP, as in the table of kinds further down.
    Run(fmt::format("Y:Connect('127.0.0.1', {}, 3)", peer.Port()));
    peer.Accept();
    EXPECT_THAT(TakeEvents(1), ElementsAre("connect:Connect Success"));
  }

  // One listener for the whole test: a test that connects again accepts the next connection from
  // it.
  test::TcpPeer peer;
};

/// The peer's own framing, with zlib called directly: nothing of ours.
std::string Packet(int version, int cmd, int flag, std::string_view body) {
  // The length counts the version, the command and the flag (1 + 4 + 1 = 6) and the body, but not
  // its own four bytes. "abc" gives 9 in a frame of 13 bytes. Numbers go out with the highest byte
  // first.
  const uint32_t length = body.size() + 6;
  std::string packet{char(length >> 24), char(length >> 16), char(length >> 8), char(length),
                     char(version),      char(cmd >> 24),    char(cmd >> 16),   char(cmd >> 8),
                     char(cmd),          char(flag)};
  return packet.append(body);
}

std::string Deflated(std::string_view text) {
  // The bound is only room enough for the worst case; compress() sets `size` to what it really
  // wrote, and the rest is cut off below.
  uLongf size = compressBound(text.size());
  std::string bytes(size, '\0');
  compress(reinterpret_cast<Bytef*>(bytes.data()), &size,
           reinterpret_cast<const Bytef*>(text.data()), text.size());
  bytes.resize(size);
  // The length of the plain text follows the compressed bytes with its lowest byte first, the
  // other way round than in the header: 120 becomes 78 00 00 00.
  const uint32_t length = text.size();
  return bytes +
         std::string{char(length), char(length >> 8), char(length >> 16), char(length >> 24)};
}

// `size` is only an upper limit for the text. The zlib stream marks its own end, so the four
// length bytes behind it may be passed along.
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
  // Before the peer has sent anything, packets go out with version 12 and flag 1. The two frames
  // are 13 and 10 bytes long.
  EXPECT_EQ(peer.Receive(23), FromHex("00000009 0C 000003E9 01 616263  00000006 0C 00000007 01"));

  // A frame at a time gives the channel a chance to read each byte alone; none is a packet yet.
  for (const char byte : Packet(5, 2, 1, "A")) {
    // Checked before each byte is sent, so the byte that completes the packet is not covered here;
    // its event is taken below.
    Run("assert(#events == 0)");
    peer.Send(std::string(1, byte));
    Frames();
  }
  // The opposite case: three packets in one piece, to be split again by their lengths. The last
  // needs more than one byte for its length (306) and for its command (70000).
  peer.Send(Packet(5, 3, 1, "BC") + Packet(6, 4, 1, "") +
            Packet(6, 70000, 1, std::string(300, 'x')));
  EXPECT_THAT(TakeEvents(4), ElementsAre("message:2:A", "message:3:BC",
                                         "message:4:", "message:70000:" + std::string(300, 'x')));
  // The socket has taken over version and flag from the last packet of the peer, so it now sends 6
  // instead of 12.
  Run("Y:Send(1, 'z'); assert(U.VERSION == 6 and U.FLAG == 1)");
  EXPECT_EQ(peer.Receive(11), FromHex("00000007 06 00000001 01 7A"));
  // A message too large for the buffer that messages share, between two that share it.
  Run("Y:Send(2, ('y'):rep(70000)); Y:Send(3, 'w')");
  // 21 is two headers of 10 bytes and the single byte of the second message.
  EXPECT_EQ(peer.Receive(70000 + 21),
            Packet(6, 2, 1, std::string(70000, 'y')) + Packet(6, 3, 1, "w"));
}

TEST_F(ChannelSocket, CompressionFollowsThePeersFlag) {
  Start();
  Connect();
  const std::string text = "a message that the peer has compressed, compressed";
  peer.Send(Packet(12, 9, 2, Deflated(text)));
  EXPECT_THAT(TakeEvents(1), ElementsAre("message:9:" + text));

  Run("Y:Send(10, ('reply '):rep(20))");
  // How long the compressed body is depends on zlib, so the header is read first and tells how
  // much to wait for.
  const std::string header = peer.Receive(10);
  EXPECT_EQ(header.substr(4), FromHex("0C 0000000A 02"));
  // Without the casts a byte above 7F could be negative as a char and would fill the higher bits
  // with ones.
  const uint32_t length = uint8_t(header[0]) << 24 | uint8_t(header[1]) << 16 |
                          uint8_t(header[2]) << 8 | uint8_t(header[3]);
  // Version, command and flag are counted in the length but have already been read with the
  // header.
  const std::string body = peer.Receive(length - 6);
  std::string replies;
  for (int i = 0; i < 20; ++i) replies += "reply ";
  EXPECT_EQ(Inflated(body, 1000), replies);
  // The reply is 20 times 6 characters, so 120, which is 78 in hex.
  EXPECT_EQ(body.substr(body.size() - 4), FromHex("78000000"));

  // The flag counts in both directions: one plain packet from the peer, and the socket stops
  // compressing.
  peer.Send(Packet(12, 11, 1, "plain"));
  EXPECT_THAT(TakeEvents(1), ElementsAre("message:11:plain"));
  Run("Y:Send(12, 'again')");
  EXPECT_EQ(peer.Receive(15), Packet(12, 12, 1, "again"));
}

TEST_F(ChannelSocket, DropsWhatItCannotReadAndGoesOn) {
  Start();
  Connect();
  // The length of 5 is less than the 6 that any packet has, yet it tells where the next frame
  // begins, so the stream can go on.
  peer.Send(FromHex("00000005 0C 00000001"));  // Shorter than a header.
  peer.Send(Packet(12, 2, 2, "not a compressed body"));
  // 65 MiB of one letter shrink to well under 1 MiB, so the frame itself is within the limit and
  // only its expansion is refused.
  peer.Send(Packet(12, 3, 2, Deflated(std::string(65 << 20, 'z'))));  // Expands beyond 64 MiB.
  peer.Send(Packet(12, 4, 1, "fine"));
  EXPECT_THAT(TakeEvents(1), ElementsAre("message:4:fine"));
  // One line for each of the three bad frames. TCP keeps the order, so all of them were handled
  // before "fine" arrived.
  EXPECT_EQ(log.Count("yasio drops"), 3);
}

TEST_F(ChannelSocket, ALengthBelowZeroOrBeyondTheLargestFrameCloses) {
  Start();
  // The length is read as a signed number: the first is -1 and the last the lowest there is. The
  // middle one is 10485757, which with its own four bytes makes a frame of 10485761, one more than
  // the largest of 10485760. Such a length leaves no way to find the next frame, so the connection
  // ends.
  for (const char* length : {"FFFFFFFF", "009FFFFD", "80000000"}) {
    Connect();
    peer.Send(FromHex(length));
    EXPECT_THAT(TakeEvents(1), ElementsAre("connectClose:ec:-3")) << length;
    // Receiving nothing means that the socket has closed its end. The next round connects again
    // without a new service.
    EXPECT_EQ(peer.Receive(1), "");
  }
}

TEST_F(ChannelSocket, ReportsRefusedAndLostConnectionsAndConnectsAgain) {
  Start();
  int closedPort;
  {
    // Takes a port and gives it up again at the end of the block, so that nobody listens there and
    // the connection is refused: 111 is ECONNREFUSED on Linux.
    test::TcpPeer gone;
    closedPort = gone.Port();
  }
  Run(fmt::format("Y:Connect('127.0.0.1', {}, 3)", closedPort));
  EXPECT_THAT(TakeEvents(1), ElementsAre("connectError:ec:111"));

  Connect();
  // The code tells who ended the connection: -4 for the peer, -5 below for the script itself.
  peer.Hang();
  EXPECT_THAT(TakeEvents(1), ElementsAre("connectClose:ec:-4"));
  Run("Y:Send(1, 'late')");
  EXPECT_TRUE(log.Has("Can't send message to the channel: 0, the session not ok!"));

  Connect();
  Run("Y:Send(1, 'back')");
  // This peer has never sent a packet, so the version is still the first one, 12.
  EXPECT_EQ(peer.Receive(14), Packet(12, 1, 1, "back"));
  Run("Y:Disconnect()");
  EXPECT_THAT(TakeEvents(1), ElementsAre("connectClose:ec:-5"));
  EXPECT_EQ(peer.Receive(1), "");
}

template <class Peer>
int FreePort() {
  // The temporary peer is gone when this returns, which leaves the port for the server to bind.
  // TCP and UDP have separate ports, hence the template.
  return Peer().Port();
}

struct Kind {
  const char* name;
  int socketType;  ///< As `YasioSocket.Connect` takes it.
  // Given to `yasio_open` unchanged, as the kind of the server's channel 0.
  int serverKind;
  int port;
};

// The server is a service of the script's own, straight on the native functions; it answers each
// packet with its body in capitals. Its channel 1 opens after channel 0 has bound its port, so its
// connect response says that the server is ready.
TEST_F(ChannelSocket, ClientsAndServersTalkOverEveryKind) {
  for (const Kind kind :
       {Kind{"TCP", 3, 6, FreePort<test::TcpPeer>()}, Kind{"UDP", 1, 10, FreePort<test::UdpPeer>()},
        Kind{"KCP", 2, 26, FreePort<test::UdpPeer>()}}) {
    SCOPED_TRACE(kind.name);
    Let("port", kind.port);
    Let("serverKind", kind.serverKind);
    // The reply reuses the first ten bytes of the request as its header. That works because
    // capitals leave the length of the body as it was. The conversation number 7 has to be the
    // same at both ends for KCP, so the client sets it below before it connects.
    Run(R"(
      ready, heard = false, {}
      server = NI.yasio_create_service(2, function(kind, status, channel, transport, data)
        assert(status == 0, status)
        if channel == 1 then ready = true end
        if kind ~= K.YEK_PACKET then return end
        local packet = NI.yasio_unwrap_ptr(data, 0)
        packet = U.Decode(API.NativeDataView(packet, NI.yasio_unwrap_len(data, 0)))
        heard[#heard + 1] = packet:sub(11)
        NI.yasio_write(server, transport, packet:sub(1, 10) .. packet:sub(11):upper())
      end)
      for channel = 0, 1 do
        NI.yasio_set_option(server, K.YOPT_C_REMOTE_ENDPOINT, channel .. ';127.0.0.1;' .. port)
      end
      NI.yasio_set_option(server, K.YOPT_C_KCP_CONV, '0;7')
      NI.yasio_open(server, 0, serverKind)
      NI.yasio_open(server, 1, K.YCK_UDP_CLIENT)
      function pump() NI.yasio_dispatch(server, 128) return true end)");
    // Nothing but `pump` dispatches the server, so every wait in this test has to call it. It
    // returns true to let the rest of the condition decide.
    Until("pump() and ready");

    Run(fmt::format(R"(
      Y:SetConv(7)
      Y:CreateNetworkService()
      Y:Connect('127.0.0.1', port, {}))",
                    kind.socketType));
    Until("pump() and #events >= 2");
    Run("Y:Send(5, 'ping'); Y:Send(6, ('pong'):rep(1000))");
    // Four events in all: open, connect and the two replies. They are taken together at the end,
    // so the numbers waited for include the earlier ones.
    Until("pump() and #events >= 4");
    std::string pongs;
    for (int i = 0; i < 1000; ++i) pongs += "PONG";
    EXPECT_THAT(TakeEvents(4), ElementsAre("open:Open Socket", "connect:Connect Success",
                                           "message:5:PING", "message:6:" + pongs));
    // Both services have to go before the next kind, whose round expects an "open" event of its
    // own.
    Run("assert(heard[1] == 'ping'); Y:DestoryNetworkService(); NI.yasio_destroy_service(server)");
  }
}

TEST_F(ChannelSocket, TwoHundredPendingEventsArriveAs128AndThen72) {
  // A service of the script's own, and a manager that nothing updates but the script.
  test::TcpPeer other;
  Let("port", peer.Port());
  Let("otherPort", other.Port());
  Run(R"(
    delivered = 0
    service = NI.yasio_create_service(1, function() delivered = delivered + 1 end)
    NI.yasio_set_option(service, K.YOPT_C_REMOTE_ENDPOINT, '0;127.0.0.1;' .. port)
    NI.yasio_open(service, 0, K.YCK_TCP_CLIENT)
    manager = API.NetworkServiceManager.Instance
    manager:Start(1, P.YasioNetworkPacketHandler())
    manager:Connect('127.0.0.1', otherPort, K.YCK_TCP_CLIENT))");
  std::string packets;
  // 199 packets and the connect response before them make the 200 events.
  for (int i = 0; i < 199; ++i) packets += Packet(12, i, 1, "x");
  for (test::TcpPeer* end : {&peer, &other}) {
    end->Accept();
    end->Send(packets);
  }
  const intptr_t managed = NetworkServiceManager::Instance().ServiceHandle();
  // Waits on the count of bytes received, since dispatching would already use up events. Each
  // packet has a header of 10 bytes and a body of 1, so 2189 bytes mean that all have arrived.
  Until([&] {
    return Eval<int>("NI.yasio_bytes_transferred(service, 0)") == 199 * 11 &&
           YASIO_NI::yasio_bytes_transferred(managed, 0) == 199 * 11;
  });

  // One call hands out at most 128 events, and an update of the manager keeps to the same limit.
  // The other 72 wait for the next call.
  Run("NI.yasio_dispatch(service, 128); manager:OnUpdate()");
  EXPECT_EQ(Eval<int>("delivered"), 128);
  // The manager's handler logs a line for each event, which serves as the count on its side.
  EXPECT_EQ(log.Count("HandleEvent, event="), 128);
  Run("NI.yasio_dispatch(service, 128); manager:OnUpdate()");
  EXPECT_EQ(Eval<int>("delivered"), 200);
  EXPECT_EQ(log.Count("HandleEvent, event="), 200);
  Run("manager:Dispose(); NI.yasio_destroy_service(service)");
}

TEST_F(ChannelSocket, AHandlerMayFailOrDestroyTheServiceInTheMiddleOfADispatch) {
  Start();
  // Handlers are called in the order of their tags, and "*" sorts before "message". The fixture's
  // handler has therefore kept each event before this one fails or destroys the service.
  Run(R"(
    Y:OnEvent('message', function(e)
      if e.cmd <= 2 then error('the handler fails at ' .. e.cmd) end
      if e.cmd == 5 then Y:DestoryNetworkService() end
    end))");
  Connect();
  // The failures hold up none of the events: all come in the frame they arrived for, and the
  // first failure reaches the frame, the second the log.
  const intptr_t service = NetworkServiceManager::Instance().ServiceHandle();
  peer.Send(Packet(12, 1, 1, "a") + Packet(12, 2, 1, "b") + Packet(12, 3, 1, "c"));
  // All three packets have to be there before the single frame below, or they could be spread over
  // several dispatches.
  Until([&] { return YASIO_NI::yasio_bytes_transferred(service, 0) == 3 * 11; });
  Frames(1);
  EXPECT_EQ(Eval<int>("#events"), 3);
  EXPECT_THAT(TakeEvents(3), ElementsAre("message:1:a", "message:2:b", "message:3:c"));
  const std::string errors = TakeErrors();
  EXPECT_THAT(errors, HasSubstr("the handler fails at 1"));
  EXPECT_THAT(errors, HasSubstr("fails as well"));
  EXPECT_THAT(errors, HasSubstr("the handler fails at 2"));

  peer.Send(Packet(12, 5, 1, "d") + Packet(12, 6, 1, "e"));
  EXPECT_THAT(TakeEvents(1), ElementsAre("message:5:d"));
  // Packet 6 came along with packet 5 and must not be delivered once the service is gone. The
  // frames give it the time to show up if it were.
  Frames(5);
  Run("assert(#events == 0 and Y.network == nil and not API.NetworkServiceManager.HasInstance())");
  EXPECT_EQ(peer.Receive(1), "");

  // The same from a service of the script's own, whose function destroys it.
  Let("port", peer.Port());
  Run(R"(
    service = NI.yasio_create_service(1, function(kind)
      if kind == K.YEK_PACKET then NI.yasio_destroy_service(service); packets = (packets or 0) + 1 end
    end)
    NI.yasio_set_option(service, K.YOPT_C_REMOTE_ENDPOINT, '0;127.0.0.1;' .. port)
    NI.yasio_open(service, 0, K.YCK_TCP_CLIENT))");
  peer.Accept();
  peer.Send(Packet(12, 7, 1, "f") + Packet(12, 8, 1, "g"));
  // The dispatch gives no true value, so `or` leads on to the condition proper. `packets` stays
  // nil until the callback has run.
  Until("NI.yasio_dispatch(service, 128) or packets");
  // The second packet was waiting when the callback destroyed the service. The count stays at 1,
  // and the dispatch with the old handle is only logged.
  Run("NI.yasio_dispatch(service, 128); assert(packets == 1)");
  EXPECT_TRUE(log.Has("is no running service"));

  // And a new service works as the first did.
  Start();
  Connect();
}

// The manager keeps the packet handler that called the script until the call is over, though the
// script starts the manager anew with a handler of its own.
TEST_F(ChannelSocket, AMessageHandlerMayReplaceThePacketHandlerThatCalledIt) {
  Start();
  Connect();
  // `restarted` is set as the last step, so it is still nil if stopping or starting failed inside
  // the handler.
  Run(R"(
    Y:OnEvent('message', function(e)
      local manager = API.NetworkServiceManager.Instance
      manager:Stop()
      manager:Start(1, P.YasioNetworkPacketHandler())
      restarted = manager:isRunning()
    end))");
  peer.Send(Packet(12, 1, 1, "a"));
  EXPECT_THAT(TakeEvents(1), ElementsAre("message:1:a"));
  Run("assert(restarted); Y:DestoryNetworkService()");
}

// The socket may go while it delivers a message: destroyed, and let go of by all but the frame.
TEST_F(ChannelSocket, AMessageHandlerMayDestroyTheSocketAndLetGoOfIt) {
  Start();
  Connect();
  auto socket = Shared(YasioSocket::Instance());
  socket->OnEvent("message", [&](const std::shared_ptr<YasioEvent>&) {
    // The exchange empties `socket` first, and the temporary pointer lasts only to the end of this
    // statement. With the script's `Y` collected next, the call in progress is what still holds
    // the socket.
    std::exchange(socket, nullptr)->Owner().DestroyNow();
    Run("Y = nil; collectgarbage()");
  });
  peer.Send(Packet(12, 1, 1, "a") + Packet(12, 2, 1, "b"));
  Until([&] { return socket == nullptr; });
  // Time for the second packet, which must not reach a handler any more.
  Frames(3);
  EXPECT_THAT(Eval<std::vector<std::string>>("events"), ElementsAre("message:1:a"));
  EXPECT_FALSE(NetworkServiceManager::HasInstance());
}

// "#" sorts before "*", so the fixture's handler of every event is called after the one that
// destroys the socket.
TEST_F(ChannelSocket, AHandlerThatDestroysTheSocketLeavesTheOtherHandlerOfItsEventToBeCalled) {
  // No service is needed, as the events are emitted directly. The pointer held here keeps the
  // object in memory after it is destroyed, so that the second Emit has something to be called on.
  const auto socket = Shared(YasioSocket::Instance());
  socket->OnEvent("#", [&](std::shared_ptr<YasioEvent>) { socket->Owner().DestroyNow(); });
  socket->Emit("#", std::make_shared<YasioEvent>("gone"));
  EXPECT_TRUE(socket->IsDestroyed());
  EXPECT_THAT(Eval<std::vector<std::string>>("events"), ElementsAre("#:gone"));
  // Its handlers went with it.
  socket->Emit("#", std::make_shared<YasioEvent>("after"));
  EXPECT_THAT(Eval<std::vector<std::string>>("events"), ElementsAre("#:gone"));
}

TEST_F(ChannelSocket, RefusesWhatItDoesNotServeAndHandlesItDidNotGive) {
  // Sends the native log lines through the script's print, where the test can find them. The calls
  // up to SendSerializedMsg come before any service exists; those that follow use a live service
  // with wrong kinds, options and handles.
  Run(R"(
    NI.yasio_init_globals(function(level, text) print(text) end)
    Y:Send(1, 'early')
    Y:Connect('127.0.0.1', 1, 3)
    local manager = API.NetworkServiceManager.Instance
    manager:Connect('127.0.0.1', 1, K.YCK_TCP_CLIENT)
    manager:SendSerializedMsg(1, API.NativeDataView('x'))

    responses = {}
    service = NI.yasio_create_service(2, function(kind, status, channel)
      responses[#responses + 1] = kind .. ',' .. status .. ',' .. channel
    end)
    NI.yasio_open(service, 0, K.YCK_SSL_CLIENT)
    NI.yasio_open(service, 1, K.YCK_TCP_CLIENT)
    NI.yasio_set_option(service, K.YOPT_C_LFBFD_PARAMS, '0;10485760;0;4;10')
    NI.yasio_set_option(service, K.YOPT_C_REMOTE_ENDPOINT, '0;127.0.0.1;port')
    NI.yasio_set_option(service, K.YOPT_C_MOD_FLAGS, '0;1024;0')
    NI.yasio_write(service, 12345, 'made up')
    NI.yasio_close_handle(service, service)
    NI.yasio_ob_write_int(4242, 1)
    NI.yasio_dispatch(777, 1)
    fails('no native bytes are known', API.NativeDataView, 12345, 4)
    assert(NI.yasio_unwrap_ptr(99, 0) == 0 and NI.yasio_unwrap_len(99, 0) == 0)
    assert(NI.DumpHex('\1\255', 2, '0x') == '0x01,0xFF,' and NI.DumpHex(nil, 5) == '')

    local ob = NI.yasio_ob_new(4)
    NI.yasio_ob_release(ob)
    NI.yasio_ob_write_bytes(ob, 'after release'))");
  // Both opens fail, and each reports it as a connect response (kind 1): -1 for the SSL channel,
  // whose kind is not served, and -2 for the TCP one.
  Until("NI.yasio_dispatch(service, 128) or #responses >= 2");
  // The TCP client has no address to connect to.
  EXPECT_THAT(Eval<std::vector<std::string>>("responses"), ElementsAre("1,-1,0", "1,-2,1"));
  // A line from the service's own thread reaches a script's print function in a later frame.
  Until([&] { return log.Has("channel kind 37 is not served"); });
  for (const char* line :
       {"Send is Filed check network is create.", "Connect is Filed check network is create.",
        "NetworkServiceManager.Connect is ignored",
        "NetworkServiceManager.SendSerializedMsg is ignored", "channel kind 37 is not served",
        "option 102 is not served", "option 106 cannot read '0;127.0.0.1;port'",
        "channel flags 1024 are not served", "12345, which is no open transport",
        "which is no open transport", "4242, which is no output buffer",
        "777, which is no running service", "which is no output buffer"}) {
    EXPECT_TRUE(log.Has(line)) << line;
  }
  // The handle was good for the two opens above, which logged no such line; after the service is
  // destroyed the same call gives the only one.
  Run("NI.yasio_destroy_service(service); NI.yasio_open(service, 0, K.YCK_TCP_CLIENT)");
  EXPECT_EQ(log.Count("yasio_open is given"), 1);
}

// A thread keeps the service and the transport that it wrote to last at hand; once either is gone,
// its handle is refused like any other, and the next connection's is written to.
TEST_F(ChannelSocket, AWriteAfterTheLossOfItsTransportIsRefused) {
  Let("port", peer.Port());
  // `kinds` keeps every event, but `handles` only the transports of connections that succeeded, so
  // that handles[1] and handles[2] are the first and the second connection.
  Run(R"(
    NI.yasio_init_globals(function(level, text) print(text) end)
    kinds, handles = {}, {}
    service = NI.yasio_create_service(1, function(kind, status, channel, transport)
      kinds[#kinds + 1] = kind .. ',' .. status
      if kind == K.YEK_CONNECT_RESPONSE and status == 0 then handles[#handles + 1] = transport end
    end)
    NI.yasio_set_option(service, K.YOPT_C_REMOTE_ENDPOINT, '0;127.0.0.1;' .. port)
    NI.yasio_open(service, 0, K.YCK_TCP_CLIENT))");
  peer.Accept();
  Until("NI.yasio_dispatch(service, 8) or #handles == 1");
  // The second write follows the first with the same handles, which is the case that the thread
  // keeps at hand.
  Run("NI.yasio_write(service, handles[1], 'one'); NI.yasio_write(service, handles[1], 'two')");
  EXPECT_EQ(peer.Receive(6), "onetwo");

  peer.Hang();
  Until("NI.yasio_dispatch(service, 8) or #kinds == 2");
  // The connect response with status 0, then the loss of the connection with -4.
  EXPECT_THAT(Eval<std::vector<std::string>>("kinds"), ElementsAre("1,0", "2,-4"));
  Run("NI.yasio_write(service, handles[1], 'lost')");
  Until([&] { return log.Has("which is no open transport"); });

  Run("NI.yasio_open(service, 0, K.YCK_TCP_CLIENT)");
  peer.Accept();
  Until("NI.yasio_dispatch(service, 8) or #handles == 2");
  Run("NI.yasio_write(service, handles[2], 'three')");
  EXPECT_EQ(peer.Receive(5), "three");
  // The new connection has a handle of its own, so a write with the old one cannot end up in it.
  Run("assert(handles[1] ~= handles[2]); NI.yasio_destroy_service(service)");
  // And the service that it wrote to last is refused once it is gone.
  Run("NI.yasio_write(service, handles[2], 'gone')");
  EXPECT_TRUE(log.Has("yasio_write is given"));
}

TEST_F(ChannelSocket, ScriptsGetErrorsOrSoundFramesFromOddArguments) {
  Start();
  Connect();
  // A view's length is held to the bytes that exist: -1 becomes 0, and 9 becomes 3 for "abc".
  Run(R"(
    assert(NI.DumpHex(0, 5) == '' and NI.DumpHex(nil, 0, '0x') == '')
    assert(API.NativeDataView('abc', -1).len == 0 and API.NativeDataView('abc', 9).len == 3)
    local handler = P.YasioNetworkPacketHandler()
    assert(not pcall(handler.HandleEvent, handler, 99, 1, API.NativeDataView.NullValue, 0))
    assert(handler:GetOptions(0) == '0;10485760;0;4;10' and handler:GetHeaderSize() == 10)
    -- A view without bytes sends a bare header, whatever length it claims.
    local manager = API.NetworkServiceManager.Instance
    manager:SendSerializedMsg(3, API.NativeDataView(0, 5))
    manager:SendSerializedMsg(4, API.NativeDataView(0, -3)))");
  // The claimed lengths of 5 and -3 both come to nothing: each frame has the length 6, which is a
  // header without a body.
  EXPECT_EQ(peer.Receive(20), FromHex("00000006 0C 00000003 01  00000006 0C 00000004 01"));
  // The channel count is set back to 1 right after the failed creation, so that it spoils nothing
  // later. `Y.network` exists even so but is not running, and both Send and the destruction have
  // to cope with that.
  Run(R"(
    Y:DestoryNetworkService()
    local manager = API.NetworkServiceManager.Instance
    manager:Start(1, nil)
    fails('no packet handler', manager.SendSerializedMsg, manager, 1, API.NativeDataView('x'))
    manager:Dispose()
    U.MAX_CHANNELS = 2147483647
    Y:CreateNetworkService()
    U.MAX_CHANNELS = 1
    assert(not Y.network:isRunning())
    Y:Send(1, 'nowhere')
    Y:DestoryNetworkService())");
  EXPECT_TRUE(log.Has("a service has 1 to 256 channels, not 2147483647"));
}

TEST_F(ChannelSocket, AViewOfAPacketGoesStaleOnceItsDeliveryEnds) {
  Start();
  // The text and the hex digits are read during the delivery, while the bytes are there; `kept` is
  // the view itself, saved to be tried afterwards. The manager is restarted because Start has
  // already given it another handler.
  Run(R"(
    handler = P.YasioNetworkPacketHandler()
    handler.handleEvent = function(cmd, ud) kept, text, hex = ud, U.Decode(ud), NI.DumpHex(ud.ptr, ud.len) end
    local manager = API.NetworkServiceManager.Instance
    manager:Stop()
    manager:Start(1, handler))");
  Connect();
  peer.Send(Packet(12, 1, 1, "seen"));
  Until("text ~= nil");
  // The view still has its length of 4, but its bytes are refused by every way of reading them. A
  // view from `U.Encode` is tied to its stream instead: it can be decoded until the stream is
  // disposed of.
  Run(R"(
    assert(text == 'seen' and kept.len == 4 and hex == '73,65,65,6E,')
    fails('no native bytes are known', NI.DumpHex, kept.ptr, 4)
    fails('are gone', U.Decode, kept)
    fails('no native bytes are known', API.NativeDataView, kept.ptr, 4)
    local view, stream = U.Encode('mine')
    assert(U.Decode(view) == 'mine' and stream.Length == 4)
    stream:Dispose()
    fails('are gone', U.Decode, view))");
}

TEST_F(ChannelSocket, TheUnloadEndsTheServicesThatAGameLeftRunning) {
  // One service is created by the script directly and one by the manager, and the game ends
  // without destroying either. Their handles are held in C++ to be tried after the restart.
  const auto own = Eval<intptr_t>("NI.yasio_create_service(1, function() end)");
  Run("manager = API.NetworkServiceManager.Instance; manager:Start(1, "
      "P.YasioNetworkPacketHandler())");
  const intptr_t managed = NetworkServiceManager::Instance().ServiceHandle();
  Restart();
  // Each old handle is refused with a line of its own, hence the two below.
  for (const intptr_t service : {own, managed}) YASIO_NI::yasio_dispatch(service, 1);
  EXPECT_EQ(log.Count("which is no running service"), 2);
  EXPECT_FALSE(NetworkServiceManager::Instance().isRunning());
}

}  // namespace
}  // namespace tamrik
