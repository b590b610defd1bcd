/*
 * Runs the HTTP client against a local test server and checks redirects, refused requests,
 * streaming, broken bodies and cancelled transfers. Start either throws for a request it will not
 * send or returns a transfer whose Wait gives the response. Trouble after the start is reported in
 * that response, not thrown, so the tests look at its error, body and status.
 */
#include "platform/http/client.h"

#include <thread>

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "tests/servers/http_server.h"

namespace tamrik::http {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

class HttpClient : public testing::Test {
 protected:
  Response Fetch(Request request) { return client.Start(std::move(request))->Wait(); }

  // Declared before the client, so that the client is destroyed first and the server outlives its
  // transfers.
  test::HttpServer server;
  Client client;
};

TEST_F(HttpClient, FollowsRedirectsToHttpOnly) {
  server.Route("/new place", {.body = "here"});
  // The Location is percent-encoded while the route has a plain space; both this redirect and the
  // direct request with a raw space have to arrive there.
  server.Route("/old", {.status = 302, .body = "moved", .headers = {{"Location", "/new%20place"}}});
  server.Route("/local", {.status = 302, .headers = {{"Location", "file:///etc/passwd"}}});
  server.Route("/loop", {.status = 302, .headers = {{"Location", "/loop"}}});

  EXPECT_EQ(Fetch({server.Url("/old")}).body, "here");
  EXPECT_EQ(Fetch({server.Url("/new place")}).body, "here");
  // The file URL that is refused as a redirect target here is also refused as a first URL in the
  // next test.
  EXPECT_THAT(Fetch({server.Url("/local")}).error, HasSubstr("file"));
  EXPECT_THAT(Fetch({server.Url("/loop")}).error, HasSubstr("redirects"));
}

TEST_F(HttpClient, RefusesWhatCouldChangeTheRequest) {
  const std::string url = server.Url("/");
  // In order: a foreign scheme, no scheme, no host, line breaks in the URL, the method, a header
  // name and a header value, and a proxy port above 65535. A line break would end its line of the
  // request and let the rest pass as further headers.
  for (const Request& request : std::vector<Request>{
           {"file:///etc/passwd"},
           {"127.0.0.1/"},
           {"http://"},
           {url + "\r\nX: 1"},
           {url, "GET / HTTP/1.1\r\nX:"},
           {url, "GET", {{"A\nB", "1"}}},
           {url, "GET", {{"A", "1\r\nB: 2"}}},
           {.url = url, .proxy = Proxy{"127.0.0.1", 70000}},
       }) {
    EXPECT_THROW(client.Start(request), Error) << request.url;
  }
  // The refusal comes from Start itself, before the server is contacted.
  EXPECT_EQ(server.Count(), 0);
}

TEST_F(HttpClient, StreamsARangeAndKeepsErrorPagesOutOfTheStream) {
  server.Route("/file", {.body = "0123456789"});
  server.Route("/gone", {.status = 404, .body = "no such page"});
  std::string seen;
  // With the range starting at 4, the head callback runs before the body and the stream receives
  // "456789". The callbacks write to seen, which the request keeps by reference across the
  // fetches.
  Request request{
      .url = server.Url("/file"),
      .rangeStart = 4,
      .onHead = [&](const Response& head) { seen += fmt::format("from {}: ", head.rangeStart); },
      .onBody = [&](std::string_view bytes) { seen += bytes; }};
  EXPECT_TRUE(Fetch(request).Succeeded());

  request.url = server.Url("/gone");
  EXPECT_EQ(Fetch(request).Failure(), "the server answered with status 404");
  // Unchanged since the first fetch: the 404 called neither callback with its page.
  EXPECT_EQ(seen, "from 4: 456789");

  request.url = server.Url("/file");
  // An exception from the callback ends the transfer, and its message becomes the response's
  // error.
  request.onBody = [](std::string_view) { throw Error("disk full"); };
  EXPECT_EQ(Fetch(request).error, "disk full");
}

TEST_F(HttpClient, ACutOrStalledBodyIsAnError) {
  server.Route("/cut", {.body = "0123456789", .cutAt = 4});
  server.Route("/stalled", {.body = "0123456789", .stallAt = 4});
  EXPECT_FALSE(Fetch({server.Url("/cut")}).Succeeded());
  // The server stops after 4 of 10 bytes and keeps the connection open, so only the time-out can
  // end this fetch.
  EXPECT_THAT(Fetch({.url = server.Url("/stalled"), .timeout = 100ms}).error,
              HasSubstr("timed out"));
}

TEST_F(HttpClient, AbortingOrEndingTheClientSilencesATransfer) {
  server.Route("/slow", {.body = "0123456789", .stallAt = 4});
  auto doomed = std::make_unique<Client>();
  // Neither transfer may report completion, although both callers still hold their handles.
  const auto fail = [](Response&) { ADD_FAILURE() << "completed"; };
  const auto aborted = client.Start({server.Url("/slow")}, fail);
  const auto orphaned = doomed->Start({server.Url("/slow")}, fail);
  while (aborted->ReceivedBytes() < 4) std::this_thread::sleep_for(1ms);
  // Four bytes have arrived, so the transfer is certainly under way, and the full length is
  // already known from the head.
  EXPECT_EQ(aborted->ExpectedBytes(), 10);

  aborted->Abort();
  // Both cancellations come before Resume; otherwise the server could send the remaining bytes and
  // the callbacks would rightly run.
  doomed.reset();
  server.Resume();
  EXPECT_FALSE(aborted->Wait().Succeeded());
  // Waiting on a transfer whose client is gone must return a failure instead of blocking for ever.
  EXPECT_FALSE(orphaned->Wait().Succeeded());
  // The client that aborted one transfer still completes a new one to the same address.
  EXPECT_EQ(Fetch({server.Url("/slow")}).body, "0123456789");
}

}  // namespace
}  // namespace tamrik::http
