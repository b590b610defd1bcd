/*
 * Sends requests from Lua to local servers and checks what comes back, both in the script and on
 * the server. A test either starts a request through `Exchange`, which runs the game until the
 * callback has stored its response, or calls `Post`, whose results are handed over frame by frame.
 * Log counts tell how many requests were started and completed, independently of what the script
 * has seen.
 */
#include <thread>

#include "tests/runtime/net/net_test.h"
#include "tests/servers/http_server.h"
#include "tests/servers/plain_peer.h"

namespace tamrik {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Http : public test::NetTest {
 protected:
  // `request` falls back to a timeout of 30000 and leaves its answer in the global `response`,
  // which `Exchange` waits for.
  Http() {
    server.Route("/", {.body = "hello"});
    Let("url", server.Url("/"));
    Run(R"(
      http = P.HttpManager.Instance
      function request(url, method, timeout)
        return P.HTTPRequest(url, method, timeout or 30000, function(r) response = r end)
      end)");
  }

  /// Starts the request, and gives its result as "status|body|error".
  std::string Exchange(const std::string& request) {
    // Clearing `response` first keeps an earlier answer from ending the wait. Nothing in the
    // script holds the request after `Start`, so the collection checks that a running request
    // survives it.
    Run("response = nil; (" + request + "):Start(); collectgarbage()");
    Until("response");
    // A nil text or error is written as "nil", while an empty error leaves nothing after the last
    // bar.
    return Eval<std::string>(
        "('%d|%s|%s'):format(response.StatusCode, response:GetResponseText(), response.Error)");
  }

  test::HttpServer server;
};

TEST_F(Http, EveryKindOfAnswerHasItsResponse) {
  server.Route("/empty", {.status = 204});
  server.Route("/unmeasured", {.body = "abc", .announcesLength = false});
  server.Route("/stalled", {.body = "abc", .stallAt = 1});
  // The temporary peer is gone at the end of this statement, which leaves a port where nobody
  // listens.
  Let("refused", fmt::format("http://127.0.0.1:{}/", test::TcpPeer().Port()));

  EXPECT_EQ(Exchange("request(url, 'get')"), "200|hello|nil");
  // The answer to a HEAD has no text and carries the announced length in its error field: 5 for
  // "hello", and -1 below where the server announces none.
  EXPECT_EQ(Exchange("request(url, 'head')"), "200|nil|5");
  EXPECT_EQ(Exchange("request(url .. 'unmeasured', 'HEAD')"), "200|nil|-1");
  EXPECT_EQ(Exchange("request(url .. 'empty', 'GET')"), "204|nil|");
  EXPECT_EQ(Exchange("request(url .. 'missing', 'GET')"), "404|nil|");
  // The body stalls after its first byte, so the timeout of 50 ends the request; the part already
  // received is not handed over.
  EXPECT_THAT(Exchange("request(url .. 'stalled', 'GET', 50)"), HasSubstr("-1|nil|the request t"));
  EXPECT_THAT(Exchange("request(refused, 'GET')"), StartsWith("-1|nil|"));
  EXPECT_EQ(log.Count("Handle Http Request Start"), 7);
  EXPECT_TRUE(log.Has("Handle Http Callback code:200, error:5"));

  // A body that cannot be written is reported before `Start` returns, and only then.
  Run("response = nil; r = request(refused, 'POST'); r:SetPostData('a'); r:Start()");
  // Read without waiting for a frame, so the response must have been set during `Start`. The seven
  // exchanges above logged one callback each, which makes this one the eighth.
  EXPECT_EQ(Eval<int>("response.StatusCode"), -1);
  EXPECT_EQ(log.Count("Handle Http Callback"), 8);
}

TEST_F(Http, ARequestCarriesItsHeadersAndOnlyAPostItsBody) {
  Run(R"(
    function form(method)
      local r = request(url, method)
      r:SetHeaders('{"X-A": "1"}')
      r:SetPostData('')
      r:AddPostData('k', 'v')
      r:AddPostData('x', '1 é')
      r:SetPostData('raw')
      return r
    end
    typed = form('post')
    typed.ContentType = 'text/plain')");
  // `typed` was built first but is sent second; `seen` follows the order of sending.
  for (const char* request : {"form('post')", "typed", "form('put')"}) Exchange(request);

  auto seen = server.Requests();
  // Parts are joined with "&", and the empty first part adds none. `AddPostData` escapes every
  // byte of a value, even a letter: "v" becomes %76, and "é" becomes the two UTF-8 bytes %c3%a9.
  // `SetPostData` adds its text unescaped.
  EXPECT_EQ(seen[0].body, "k=%76&x=%31%20%c3%a9&raw");
  EXPECT_EQ(seen[0].headers["x-a"], "1");
  EXPECT_FALSE(seen[0].headers.contains("content-type"));
  EXPECT_EQ(seen[1].headers["content-type"], "text/plain");
  // Joining method and body in one string also proves that the body of the PUT is empty.
  EXPECT_EQ(seen[2].method + seen[2].body, "PUT");
}

TEST_F(Http, ARequestGoesThroughItsProxy) {
  test::TcpPeer proxy;
  Let("port", proxy.Port());
  Run("r = request('http://game.invalid/a', 'GET'); r:SetProxy('127.0.0.1', port); r:Start()");
  proxy.Accept();
  // A proxy is given the whole address in the request line, here 25 characters. Names under
  // .invalid never resolve, so the request can only arrive by way of the proxy.
  EXPECT_EQ(proxy.Receive(25), "GET http://game.invalid/a");
}

// `Post` is passed as a plain function, so `http` follows it as self. The callback is `error`, so
// a refused request that still called back would raise in one of the frames below.
TEST_F(Http, ARequestThatCannotBeBuiltFailsToTheCaller) {
  Run(R"(
    local function refused(text, url, method, headers, data)
      fails(text, http.Post, http, url, method, headers, data, error)
    end
    refused('not an http', 'ftp://127.0.0.1/', 'GET', nil, '')
    refused('not a JSON object', url, 'GET', '[]', '')
    refused('not a JSON text', url, 'GET', '{"X-A": 1}', '')
    refused('not one line', url, 'GET', [[{"X-A": "1\r\nX-B: 2"}]], '')
    refused('header name', url, 'GET', [[{"X\nA": "1"}]], '')
    refused('Post', url, nil, nil, '')
    refused('Post', url, 'GET', nil, nil))");
  Frames(3);
  EXPECT_EQ(server.Count(), 0);
}

// Each event is the number of arguments followed by the first one, so "1nil" means that nil was
// really passed, where a call without arguments would give "0nil".
TEST_F(Http, PostHandsOverOneBodyOrNilAFrame) {
  Run(R"(
    events = {}
    frames = {}
    local function note(...)
      events[#events + 1] = select('#', ...) .. tostring((...))
      frames[#frames + 1] = Engine.Time.frameCount
    end
    http:Post(url, 'post', nil, 'a=1', 30000, note)
    http:Post(url, 'get', nil, '', nil)
    http:Post(url .. 'missing', 'get', nil, '', note))");
  // One thread completes the exchanges in turn, so a later one shows that those three are queued.
  const auto await = [&](int count) {
    while (log.Count("Handle Http Callback") < count) std::this_thread::yield();
  };
  // Waits without running a frame, so the results pile up in the queue instead of being handed
  // over one by one.
  await(3);
  Run("request(url, 'GET'):Start()");
  await(4);

  Frames(3);
  Run("assert(frames[1] < frames[2])");
  // The requests may complete in either order. The one without a callback leaves no event.
  EXPECT_THAT(Eval<std::vector<std::string>>("events"),
              testing::UnorderedElementsAre("1hello", "1nil"));
}

TEST_F(Http, AResponseIsSavedInsideItsFolderOnly) {
  Run(R"(
    local response = P.HTTPResponse('a\0b')
    response:SaveResponseToFile('kept.bin')
    fails('would leave', response.SaveResponseToFile, response, '../out.bin')
    fails('would leave', response.SaveResponseToFile, response, '/out.bin')
    P.HTTPResponse():SaveResponseToFile('kept.bin'))");
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // The empty response saved last under the same name must leave the file as it was.
  EXPECT_EQ(ReadFile(files / "files/StreamingAssets/kept.bin"), std::string("a\0b", 3));
}

TEST_F(Http, AServerMustProveWhoItIs) {
  const test::Certificate good, stranger, misnamed("DNS:other.test");
  // Trust is set before the request starts, and the server lives until `Exchange` has its answer.
  const auto fetch = [&](const test::Certificate& shown, const test::Certificate& trusted) {
    trusted.Trust();
    test::HttpServer secure(shown);
    secure.Route("/", {.body = "secret"});
    return Exchange(fmt::format("request('{}', 'GET')", secure.Url("/")));
  };
  EXPECT_EQ(fetch(good, good), "200|secret|nil");
  EXPECT_THAT(fetch(stranger, good), StartsWith("-1|nil|SSL certificate problem"));
  // This certificate is trusted but made out to another host, so only the check of the name can
  // refuse it.
  EXPECT_THAT(fetch(misnamed, misnamed), HasSubstr("subject name"));
}

}  // namespace
}  // namespace tamrik
