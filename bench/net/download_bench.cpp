/*
 * Compares downloading one large file through the Lua HttpManager with a plain libcurl transfer to
 * disk. Both sides fetch it from the same test server, which is made on first use, and compare
 * what landed on disk with the source after the clock has stopped. The Lua side also checks how
 * far the peak memory of the process has risen.
 */
#include <cstdio>
#include <fstream>

#include <curl/curl.h>
#include <sys/resource.h>

#include "bench/comparison.h"
#include "platform/http/curl_request.h"
#include "tests/game/lua_game.h"
#include "tests/servers/http_server.h"

namespace tamrik::bench {
namespace {

constexpr int64_t resourceBytes = int64_t{256} << 20;
/// What the process may grow by while it downloads: far less than the resource.
constexpr int64_t constantMemoryBytes = int64_t{32} << 20;

/// The largest the process has been, in bytes.
int64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes. It is a high-water mark, so a difference of two readings
  // shows growth beyond the earlier peak.
  return int64_t{usage.ru_maxrss} * 1024;
}

/// One served file of noise, made once: its pieces come from the page cache on both sides.
struct Source {
  Source() {
    std::string block(1 << 20, '\0');
    uint32_t state = 12345;
    std::ofstream file(folder / "resource.bin", std::ios::binary);
    for (int64_t written = 0; written < resourceBytes; written += std::ssize(block)) {
      // The unsigned product wraps modulo 2^32, and the top byte is kept because the low bits of
      // such a generator repeat quickly. The state runs on from block to block, so the blocks
      // differ.
      for (char& byte : block) byte = static_cast<char>((state = state * 1103515245 + 12345) >> 24);
      file.write(block.data(), std::ssize(block));
    }
    server.ServeFolder(folder.Path());
  }

  std::string Url() const { return server.Url("/resource.bin"); }

  // Declared before the server, so that the folder outlives the server that reads from it.
  TemporaryFolder folder;
  test::HttpServer server;
};

Source& Served() {
  static Source source;
  return source;
}

/// Block by block, so that checking holds no more than downloading does.
void CheckWhole(const std::filesystem::path& path, std::string_view what) {
  // The loop below ends with the original and would not notice extra bytes in the copy, so the
  // size is compared first. The size is a whole number of blocks (256 of 1 MiB), which leaves no
  // short last read to skip.
  Check(std::filesystem::file_size(path) == resourceBytes, what);
  std::ifstream copy(path, std::ios::binary), original(Served().folder / "resource.bin");
  std::string copied(1 << 20, '\0'), expected(copied.size(), '\0');
  while (original.read(expected.data(), std::ssize(expected))) {
    Check(copy.read(copied.data(), std::ssize(copied)) && copied == expected, what);
  }
}

double DownloadFromLua() {
  Source& source = Served();
  test::LuaGame game;
  const std::filesystem::path path = game.files / "download.bin";
  game.Run(fmt::format("url, path = '{}', '{}'", source.Url(), path.string()));
  const int64_t before = PeakResidentBytes();
  const double seconds = Seconds([&] {
    // Callbacks with status 0 leave `last` nil and the frames go on; the first other status ends
    // the wait.
    game.Run(R"(
      TamrikFramework.Platform.HttpManager.Instance:DownLoadFile(url, path, function(status, progress, error)
        if status ~= 0 then last = status end
      end))");
    while (!game.Eval<bool>("last ~= nil")) game.Frames();
  });
  Check(game.Eval<int>("last") == 1, "the download finishes");
  Check(PeakResidentBytes() - before < constantMemoryBytes, "the download holds no whole body");
  CheckWhole(path, "the file is the resource, byte for byte");
  return seconds;
}

// libcurl takes a returned count smaller than `size` as a write error, so a full disk ends the
// transfer with a result other than CURLE_OK.
size_t WriteToFile(char* bytes, size_t, size_t size, void* file) {
  return std::fwrite(bytes, 1, size, static_cast<std::FILE*>(file));
}

double DownloadWithCurl() {
  Source& source = Served();
  const TemporaryFolder folder;
  const std::filesystem::path path = folder / "download.bin";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  CURL* curl = curl_easy_init();
  Check(file && curl, "the transfer can be set up");
  curl_easy_setopt(curl, CURLOPT_URL, source.Url().c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, http::receiveBufferBytes);
  CURLcode result = CURLE_OK;
  const double seconds = Seconds([&] {
    result = curl_easy_perform(curl);
    // Closing belongs to the timed work, as it writes out what stdio still buffers. It must also
    // come before CheckWhole reads the file.
    std::fclose(file);
  });
  curl_easy_cleanup(curl);
  Check(result == CURLE_OK, "the transfer succeeds");
  CheckWhole(path, "the file is the resource, byte for byte");
  return seconds;
}

const Comparison download("download", DownloadFromLua, DownloadWithCurl, 3);

}  // namespace
}  // namespace tamrik::bench
