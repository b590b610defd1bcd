/*
 * Tests the socket object that scripts use, first without a connection and then over WebSocket.
 * Its events are queued and reach the handlers in later frames, so a test either runs frames or
 * waits with `TakeEvents`, while the callbacks of `Send` and `CloseSocketTask` are separate from
 * that queue. The last test leaves this object out and drives the transport beneath it directly.
 */
#include "tests/runtime/net/net_test.h"
#include "tests/servers/plain_peer.h"
#include "tests/servers/websocket_server.h"

namespace tamrik {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Whole events as `record` writes them, tag and message together.
constexpr const char* connected = "connect:socket is connected";
constexpr const char* closed = "connectClose:socket is closed";

class SocketFacade : public test::NetTest {};

// For a tag, its own handler runs first, then the "*" handler, then the once handler, which is
// gone by the second "message". The second `OnEvent` for "message" changes nothing, and a once
// handler for "*" is not called even when "*" itself is emitted.
TEST_F(SocketFacade, TheFirstHandlerOfANameStaysAndAOnceHandlerGoes) {
  Run(R"(
    local socket, calls = P.Sockets.Socket(0, false, 'ws://unused'), ''
    local function note(name) return function(e) calls = calls .. name .. e.Tag .. ' ' end end
    socket:OnEvent('message', note('first:'))
    socket:OnEvent('message', note('second:'))
    socket:OnEvent('*', note('any:'))
    socket:OnceEvent('message', note('once:'))
    socket:OnceEvent('*', note('never:'))
    assert(socket.IsMsgBind and socket.EventOnceHandlers.message and socket.Conv == 123)
    for _, tag in ipairs {'message', 'message', '*'} do socket:Emit(tag, P.SocketEvent()) end
    assert(calls == 'first:message any:message once:message first:message any:message any:* ', calls)
  )");
}

// A failed send goes to its callback with -1, or is raised as an error if there is none. Closing
// calls back at once, but its event is only queued: the chunk still sees no events, and the frame
// after it delivers the close.
TEST_F(SocketFacade, WithoutATransportItAnswersAtOnce) {
  Run(R"(
    socket = record(P.Sockets.Socket(0, false, ''))
    fails('Socket.url = ', socket.ConnectSocketTask, socket, 'tag')
    assert(socket:IsSocketStatus('close') and not socket:IsSocketStatus('open'))
    local code, done
    socket:Send('x', function(c) code = c end, error)
    fails('sendFail', socket.Send, socket, 'x')
    socket:CloseSocketTask(function() done = true end, error)
    assert(code == -1 and done and #events == 0))");
  Frames();
  EXPECT_THAT(TakeEvents(0), ElementsAre(closed));
}

// The handler raises on its first call, so the first frame stops at 1 although three closes are
// queued; the rest stay for later frames. `other` closes as well, yet its event never reaches
// `events`. Of the four closes asked of `socket`, three are counted by the end.
TEST_F(SocketFacade, OnlyTheCurrentSocketIsDrainedAndAFailureEndsTheFramesDrain) {
  Run(R"(
    socket = P.Sockets.Socket(0, false, '')
    calls = 0
    socket:OnEvent('connectClose', function() calls = calls + 1; assert(calls > 1, 'first') end)
    for _ = 1, 3 do socket:CloseSocketTask() end
    other = record(P.Sockets.Socket(P.Sockets.Config()))
    other:CloseSocketTask())");
  Frames();
  EXPECT_THAT(TakeErrors(), HasSubstr("first"));
  EXPECT_EQ(Eval<int>("calls"), 1);
  Frames();
  Run("assert(#events == 0); socket:CloseSocketTask(); other:DestroySocketTask()");
  Frames();
  EXPECT_EQ(Eval<int>("calls"), 3);
}

class WebSocket : public test::NetTest {
 protected:
  // `record` starts a new `events`, so a second call within a test begins with an empty list.
  void Connect(const std::string& url) {
    Let("url", url);
    Run("socket = record(P.Sockets.Socket(0, false, url)); socket:ConnectSocketTask()");
  }
};

TEST_F(WebSocket, EchoesClosesAndConnectsAgain) {
  const test::WebSocketServer server;
  Connect(server.Url());
  // The second round repeats everything on the same socket object after a close.
  for (int round = 0; round < 2; ++round) {
    EXPECT_THAT(TakeEvents(1), ElementsAre(connected));
    Run(R"(
      sent = false
      socket:Send('a\0b', error, function() sent = true end)
      socket:Send(('x'):rep(1000000)))");
    // 11 is "message:" with 8 characters plus the 3 bytes of "a\0b"; without a length the text
    // would end at the zero byte.
    const std::vector<std::string> echoes{{"message:a\0b", 11},
                                          "message:" + std::string(1'000'000, 'x')};
    // Compared with == so that a failure does not print a million characters.
    EXPECT_TRUE(TakeEvents(2) == echoes);
    // The callback of `Send` may come later than the echo, so it gets its own wait.
    Until("sent");
    // The status must already be "close" when the callback runs.
    Run("socket:CloseSocketTask(function() assert(socket:IsSocketStatus('close')) end, error)");
    EXPECT_THAT(TakeEvents(1), ElementsAre(closed));
    Run("socket:ConnectSocketTask()");
  }
}

TEST_F(WebSocket, WhatIsSentBeforeClosingArrives) {
  const test::WebSocketServer server;
  Connect(server.Url("/keep"));
  TakeEvents(1);
  // Destroying the socket right after sending must not drop what is queued: the server has to see
  // both messages, in order, and then a normal close with code 1000.
  Run("socket:Send('a'); socket:Send('b'); socket:DestroySocketTask()");
  Connect(server.Url("/kept"));
  // Event 0 is the connect; event 1 is the server's account of the earlier connection.
  EXPECT_EQ(TakeEvents(2).at(1), "message:a,b,closed 1000");
}

TEST_F(WebSocket, TheServersGoodbyeIsLoggedAndItsTextAndEmptyMessagesAreDropped) {
  const test::WebSocketServer server;
  Connect(server.Url("/goodbye"));
  // Exactly three events may come, so the text and the empty message leave no trace between them.
  EXPECT_THAT(TakeEvents(3), ElementsAre(connected, "message:last", closed));
  EXPECT_TRUE(log.Has("[Net] ws socket close 1000 bye True"));
}

// Each failure must give one error followed by one close, whether the address is not a WebSocket
// one, nobody listens at the port, or the server drops an open connection.
TEST_F(WebSocket, AFailureIsAnErrorAndThenAClose) {
  const auto failure = ElementsAre(StartsWith("connectError:"), closed);
  for (const std::string& url :
       {std::string("http://x"), fmt::format("ws://127.0.0.1:{}", test::TcpPeer().Port())}) {
    Connect(url);
    EXPECT_THAT(TakeEvents(2), failure);
  }
  const test::WebSocketServer server;
  Connect(server.Url("/drop"));
  TakeEvents(1);
  Run("socket:Send('x')");
  EXPECT_THAT(TakeEvents(2), failure);
  // 1006 is WebSocket's code for a connection lost without a closing handshake, and its reason is
  // empty, hence the two spaces. The two addresses and the drop make 3.
  EXPECT_EQ(log.Count("[Net] ws socket close 1006  False"), 3);
}

TEST_F(WebSocket, AServerMustProveWhoItIs) {
  const test::Certificate good, stranger, misnamed("DNS:other.test");
  const auto first = [&](const test::Certificate& shown, const test::Certificate& trusted) {
    trusted.Trust();
    const test::WebSocketServer server(&shown);
    Connect(server.Url());
    // Only the first event matters: a connect if the certificate was accepted, otherwise the
    // error. The socket is destroyed before the server goes out of scope.
    const std::string event = TakeEvents(1).at(0);
    Run("socket:DestroySocketTask()");
    return event;
  };
  EXPECT_EQ(first(good, good), connected);
  EXPECT_THAT(first(stranger, good), AllOf(StartsWith("connectError:"), HasSubstr("self-signed")));
  EXPECT_THAT(first(misnamed, misnamed), AllOf(StartsWith("connectError:"), HasSubstr("mismatch")));
}

TEST_F(WebSocket, AScriptMayDriveTheTransportAndCloseOnADeafServer) {
  const test::WebSocketServer server;
  Let("url", server.Url("/deaf"));
  Run(R"(
    events = {}
    function note(name) return function(code) events[#events + 1] = name .. (code or '') end end
    transport = P.CommSocket(url)
    transport.onOpen, transport.onClose = note('open'), note('close')
    transport:Send('early', note('fail'), error)
    transport:Connect())");
  // A send before `Connect` fails with code 0, and `onOpen` passes no code, so its note is the
  // bare name.
  EXPECT_THAT(TakeEvents(2), ElementsAre("fail0", "open"));
  // `Close` does not wait for the server, which never answers: the state is Closed by the next
  // statement, with `onClose` called before the callback.
  Run("transport:Close(note('done'), error); assert(transport.ReadyState == P.SocketTask.Closed)");
  EXPECT_THAT(TakeEvents(0), ElementsAre("close", "done"));
}

}  // namespace
}  // namespace tamrik
