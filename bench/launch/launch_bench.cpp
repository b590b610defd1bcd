// A cold launch of 1,000 scripts (10 MB), from the engine's start to the end of the entry script,
// against fetching the same bundles over as many kept connections at once as the runtime's
// downloader uses, hashing and unzipping them with the libraries alone.

#include <curl/curl.h>
#include <openssl/sha.h>
#include <zip.h>

#include "bench/comparison.h"
#include "platform/base/text.h"
#include "platform/packlet/download/downloader.h"
#include "tests/content/large_game.h"
#include "tests/game/lua_game.h"

namespace tamrik::bench {
namespace {

// The entry script counts as one of these, so the modules beside it are m1 to m999.
constexpr int scriptCount = 1000;

struct ServedGame {
  ServedGame() {
    test::Files game = test::LargeGame(scriptCount - 1);
    game["Lua/GameMain.lua"] = "started = true";
    catalogUrl = server.Publish("demo", game);
  }

  test::ContentServer server;
  std::string catalogUrl;
};

// Built at the first call and kept for every later round. Both sides call this before their clock
// starts, so publishing the game is never timed, and both fetch the same bundles.
ServedGame& Game() {
  static ServedGame game;
  return game;
}

double Launch() {
  const std::string arguments = test::LaunchArguments("demo", Game().catalogUrl);
  // The server outlives a round and also serves the other side, so only the growth of this count
  // belongs to this launch.
  const int fetchedBefore = Game().server.Count(".bundle");
  test::LuaGame host;
  host.Run("Engine.SceneObject('exit'):AddComponent(Exit)");
  host.Frames(10);

  const double seconds = Seconds([&] {
    host.Restart();
    host.Send("getLaunchArgs", arguments);
    // A frame runs before the phase is first read. Any phase but loading ends the loop, so the
    // checks below decide whether the launch succeeded.
    do {
      host.Frames();
    } while (tamrik_status().phase == TAMRIK_LOADING);
  });

  // Runs after the clock has stopped. If the entry script never set `started`, the `and` stays nil
  // and no module is required.
  host.Run(fmt::format("for i = 1, {} do started = started and require('m' .. i) == i end",
                       scriptCount - 1));
  Check(host.Eval<bool>("started"), "the game has all its scripts");
  // Equality fails for a bundle fetched twice as well as for one that was not fetched.
  Check(Game().server.Count(".bundle") - fetchedBefore ==
            std::ssize(Game().server.BundleFiles("demo")),
        "every bundle was fetched");
  return seconds;
}

std::string Hash(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return ToHex({reinterpret_cast<const char*>(digest), sizeof digest});
}

void Unzip(std::string_view bytes, std::vector<std::string>& files) {
  // The zero leaves `bytes` with the caller: the archive reads from it in place, so it must
  // outlive the archive, which is discarded on return.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(
      zip_open_from_source(source, ZIP_RDONLY, nullptr), zip_discard);
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive.get(), i, 0, &stat);
    std::string& file = files.emplace_back(stat.size, '\0');
    zip_file_t* entry = zip_fopen_index(archive.get(), i, 0);
    Check(zip_fread(entry, file.data(), stat.size) == std::ssize(file), "a script was unzipped");
    zip_fclose(entry);
  }
}

/// Fetches every bundle over as many connections at once as the runtime's downloader keeps busy;
/// each connection is kept for the next bundle. Hands each body over as it is whole.
class ParallelFetch {
 public:
  using Received = std::function<void(const std::filesystem::path& bundle, std::string bytes)>;

  explicit ParallelFetch(const test::ContentServer& server) : _server(server) {
    Check(_multi != nullptr, "the transfers can be set up");
    for (auto& transfer : _transfers) {
      transfer.handle.reset(curl_easy_init());
      Check(transfer.handle != nullptr, "a transfer can be set up");
      curl_easy_setopt(transfer.handle.get(), CURLOPT_WRITEFUNCTION, &Append);
      curl_easy_setopt(transfer.handle.get(), CURLOPT_WRITEDATA, &transfer.body);
      // The handle keeps raw pointers to this Transfer and its body, so neither may move while the
      // handle is in use.
      curl_easy_setopt(transfer.handle.get(), CURLOPT_PRIVATE, &transfer);
    }
  }

  // Matters when a failed check throws out of `All` with transfers still attached: a handle has to
  // leave the multi handle before it is cleaned up.
  ~ParallelFetch() {
    for (auto& transfer : _transfers) curl_multi_remove_handle(_multi.get(), transfer.handle.get());
  }

  // Runs wholly on the calling thread, `received` included, so no transfer advances while a body
  // is hashed and unzipped. With fewer bundles than transfers, the surplus ones stay idle.
  void All(const std::vector<std::filesystem::path>& bundles, const Received& received) {
    auto next = bundles.begin();
    const auto start = [&](Transfer& transfer) {
      if (next == bundles.end()) return;
      transfer.bundle = *next++;
      // The body was moved from after the previous bundle, so its content is unspecified until
      // cleared.
      transfer.body.clear();
      curl_easy_setopt(transfer.handle.get(), CURLOPT_URL,
                       _server.Url(_server.PathOf(transfer.bundle)).c_str());
      curl_multi_add_handle(_multi.get(), transfer.handle.get());
      ++_running;
    };
    for (auto& transfer : _transfers) start(transfer);

    while (_running > 0) {
      // Not used to end the loop: it goes stale once `start` adds a transfer below, which
      // `_running` does count.
      int active = 0;
      Check(curl_multi_perform(_multi.get(), &active) == CURLM_OK, "the transfers go on");
      int left = 0;
      while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &left)) {
        Check(message->msg == CURLMSG_DONE && message->data.result == CURLE_OK,
              "a bundle was fetched");
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Zero when the transfer reused a kept connection, so the sum counts only new ones.
        long made = 0;
        curl_easy_getinfo(transfer->handle.get(), CURLINFO_NUM_CONNECTS, &made);
        _connections += static_cast<int>(made);
        // The message is invalid after this call, so its result and handle are read first. The
        // handle must also be detached before `start` can add it again.
        curl_multi_remove_handle(_multi.get(), transfer->handle.get());
        --_running;
        // Comes before `start`, which overwrites the bundle's path and clears the body.
        received(transfer->bundle, std::move(transfer->body));
        start(*transfer);
      }
      if (_running > 0) curl_multi_poll(_multi.get(), nullptr, 0, 1000, nullptr);
    }
  }

  /// Made so far, over all the transfers.
  int Connections() const { return _connections; }

 private:
  struct Transfer {
    std::unique_ptr<CURL, void (*)(CURL*)> handle{nullptr, curl_easy_cleanup};
    std::filesystem::path bundle;
    std::string body;
  };

  // Returning anything but the number of bytes given would make curl abort the transfer.
  static size_t Append(char* bytes, size_t, size_t count, void* body) {
    static_cast<std::string*>(body)->append(bytes, count);
    return count;
  }

  const test::ContentServer& _server;
  // Declared before the transfers so that it is destroyed after their handles.
  const std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> _multi{curl_multi_init(), curl_multi_cleanup};
  std::array<Transfer, packlet::Downloader::maxWorkers> _transfers;
  int _running = 0;
  int _connections = 0;
};

double FetchDirectly() {
  const test::ContentServer& server = Game().server;
  const auto bundles = server.BundleFiles("demo");
  std::vector<std::string> scripts;
  // New in each round, so each round opens its connections afresh, within the timed part.
  ParallelFetch fetch(server);
  const double seconds = Seconds([&] {
    fetch.All(bundles, [&](const std::filesystem::path& bundle, std::string bytes) {
      // The bundle's path contains the first 16 hex digits of its SHA-256, which are 8 of the 32
      // bytes.
      Check(Contains(bundle.string(), Hash(bytes).substr(0, 16)), "a bundle has its digest");
      Unzip(bytes, scripts);
    });
  });
  Check(scripts.size() == scriptCount, "every script was unzipped");
  Check(fetch.Connections() <= static_cast<int>(packlet::Downloader::maxWorkers),
        "each connection was kept for the next bundles");
  return seconds;
}

const Comparison launch("launch", Launch, FetchDirectly, 9);

}  // namespace
}  // namespace tamrik::bench
