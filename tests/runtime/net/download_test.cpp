/*
 * Downloads a file from a local HTTP server through the script's HttpManager and checks the last
 * report, the bytes on disk and the requests that the server received. The fixture defines the Lua
 * function `begin`, and Fetch calls it and waits until `last` is set. The server's reply stays in
 * place until another is routed, and what already lies at `path` decides where a download goes on,
 * so the tests remove or fill that file first.
 */
#include <fstream>
#include <random>

#include "tests/runtime/net/net_test.h"
#include "tests/servers/http_server.h"

namespace tamrik {
namespace {

using testing::MatchesRegex;
using testing::StartsWith;

std::string Noise(size_t size) {
  std::string bytes(size, '\0');
  // The generator has its default seed, so the bytes are the same in each run. Being irregular,
  // they show a piece that was resumed at the wrong place.
  std::ranges::generate(bytes, std::minstd_rand());
  return bytes;
}

class Download : public test::NetTest {
 protected:
  Download() {
    Let("url", server.Url("/file"));
    Let("path", path.string());
    // Status 0 is a report on the way and only moves `seen`; any other status is the end, after
    // which no further call may come.
    Run(R"(
      function begin()
        last = nil
        download = P.HttpManager.Instance:DownLoadFile(url, path, function(status, progress, error)
          assert(not last, 'called after the end')
          seen = progress
          if status ~= 0 then last = ('%d %.2f %s'):format(status, progress, error) end
        end)
      end)");
  }

  /// Gives the last report, as "status progress error".
  std::string Fetch() {
    Run("begin()");
    // Without a last report in time the result is empty, which equals none of the expected texts.
    return Until("last") ? Eval<std::string>("last") : "";
  }

  std::string Fetch(test::HttpReply reply) {
    server.Route("/file", std::move(reply));
    return Fetch();
  }

  std::string LastRange() { return server.Requests().back().headers["range"]; }

  test::HttpServer server;
  const std::filesystem::path path = files / "download.bin";
  const std::string body = Noise(600'000);
  const std::string success = "1 1.00 nil";
};

TEST_F(Download, ResumesWhereverItWasCut) {
  // From nothing at all to all but the last byte. Even with nothing on disk the request has a
  // range, "bytes=0-".
  for (const int64_t cut : {0, 1, 4096, 300'001, 599'999}) {
    remove(path);
    EXPECT_THAT(Fetch({.body = body, .cutAt = cut}), StartsWith("-1 "));
    EXPECT_EQ(file_size(path), cut);
    EXPECT_EQ(Fetch({.body = body}), success);
    EXPECT_EQ(LastRange(), fmt::format("bytes={}-", cut));
    EXPECT_TRUE(ReadFile(path) == body) << cut;
  }
  // The file is whole now, so the length from the HEAD request is enough and no GET follows.
  EXPECT_EQ(Fetch(), success);
  EXPECT_EQ(server.Requests().back().method, "HEAD") << "nothing was missing";
  EXPECT_TRUE(log.Has("fileLen:600000"));
  Run("assert(download.TotalLength == 600000 and download:GetDownLoadFileSize() == 600000)");
}

TEST_F(Download, ResumesPastTwoGibibytes) {
  // 2147483653, more than a signed 32-bit number can hold. The files are only resized to it,
  // without writing the bytes.
  constexpr int64_t hole = (int64_t{1} << 31) + 5;
  const std::filesystem::path source = files / "source.bin";
  for (const auto& file : {source, path}) {
    WriteFile(file, "");
    resize_file(file, hole);
  }
  std::ofstream(source, std::ios::app) << "the tail";

  // So little is missing that the share rounds to 1, and yet it is missing.
  EXPECT_THAT(Fetch({.file = source, .cutAt = hole + 3}), StartsWith("-1 1.00 "));
  EXPECT_EQ(Fetch({.file = source}), success);
  // The first try broke off three bytes into the tail, at 2147483653 + 3.
  EXPECT_EQ(LastRange(), "bytes=2147483656-");
  std::string tail;
  std::getline(std::ifstream(path).seekg(hole), tail);
  EXPECT_EQ(tail, "the tail");
}

TEST_F(Download, StartsAgainWhenTheServerCannotResume) {
  for (const test::HttpReply& reply : {test::HttpReply{.body = body, .honoursRange = false},
                                       test::HttpReply{.body = body, .announcesLength = false}}) {
    // Leftover bytes that are not the start of the body: if the download were appended to them,
    // the file would differ.
    WriteFile(path, "stale");
    EXPECT_EQ(Fetch(reply), success);
    EXPECT_TRUE(ReadFile(path) == body);
  }
  Run("assert(download.TotalLength == -1)");
}

TEST_F(Download, FailsForAnotherLengthThanAnnouncedAndForWhatIsMissing) {
  // HEAD announces 5 bytes, and the body has one fewer or one more.
  for (const char* sent : {"1234", "123456"}) {
    remove(path);
    server.Route("/file", [=](const test::HttpRequest& request) {
      return test::HttpReply{.body = request.method == "HEAD" ? "12345" : sent};
    });
    EXPECT_THAT(Fetch(), MatchesRegex("-1 .* bytes it announced"));
    EXPECT_LT(file_size(path), 5) << "the next download would take it for whole";
  }
  EXPECT_THAT(Fetch({.status = 404}), MatchesRegex("-1 0.00 .* 404"));
  Run("path = path .. '/no/folder'");
  EXPECT_THAT(Fetch({.body = body}), StartsWith("-1 0.00 cannot write"));
}

TEST_F(Download, OneRunsAtATimeUntilItIsClosed) {
  // The server stops after 150,000 of 600,000 bytes, which is the 0.25 waited for below and keeps
  // the download open meanwhile.
  server.Route("/file", {.body = body, .stallAt = 150'000});
  Run("begin()");
  Until("seen == 0.25");
  Run(R"(
    local answer
    assert(not P.HttpManager.Instance:DownLoadFile(url, path, function(...) answer = {...} end))
    assert(answer[1] == -1 and answer[2] == 0 and answer[3] == '其他文件正在下载')
    download:Close())");
  Until("last");
  Run("assert(last == '-1 0.25 the download was closed' and download.Status == 0)");
  // Closing keeps what has arrived, so a later download can build on it.
  EXPECT_EQ(file_size(path), 150'000);

  server.Resume();
  EXPECT_EQ(Fetch(), success);
  EXPECT_TRUE(ReadFile(path) == body);
}

}  // namespace
}  // namespace tamrik
