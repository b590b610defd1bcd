// A cold launch of 1,000 scripts (10 MB), from the engine's start to the end of the entry script,
// against fetching, hashing and unzipping the same bundles with the libraries alone.

#include <curl/curl.h>
#include <openssl/sha.h>
#include <zip.h>

#include "bench/comparison.h"
#include "platform/base/text.h"
#include "tests/content/large_game.h"
#include "tests/game/lua_game.h"

namespace tamrik::bench {
namespace {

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

ServedGame& Game() {
  static ServedGame game;
  return game;
}

double Launch() {
  const std::string arguments = test::LaunchArguments("demo", Game().catalogUrl);
  const int fetchedBefore = Game().server.Count(".bundle");
  test::LuaGame host;
  host.Run("Engine.SceneObject('exit'):AddComponent(Exit)");
  host.Frames(10);

  const double seconds = Seconds([&] {
    host.Restart();
    host.Send("getLaunchArgs", arguments);
    do {
      host.Frames();
    } while (tamrik_status().phase == TAMRIK_LOADING);
  });

  host.Run(fmt::format("for i = 1, {} do started = started and require('m' .. i) == i end",
                       scriptCount - 1));
  Check(host.Eval<bool>("started"), "the game has all its scripts");
  Check(Game().server.Count(".bundle") - fetchedBefore ==
            std::ssize(Game().server.BundleFiles("demo")),
        "every bundle was fetched");
  return seconds;
}

std::string Fetch(const std::string& url) {
  std::string body;
  const curl_write_callback append = [](char* bytes, size_t, size_t count, void* target) {
    static_cast<std::string*>(target)->append(bytes, count);
    return count;
  };
  const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, append);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
  Check(curl_easy_perform(curl.get()) == CURLE_OK, "a bundle was fetched");
  return body;
}

std::string Hash(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return ToHex({reinterpret_cast<const char*>(digest), sizeof digest});
}

void Unzip(std::string_view bytes, std::vector<std::string>& files) {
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

double FetchDirectly() {
  const test::ContentServer& server = Game().server;
  const auto bundles = server.BundleFiles("demo");
  std::vector<std::string> scripts;
  const double seconds = Seconds([&] {
    for (const auto& bundle : bundles) {
      const std::string bytes = Fetch(server.Url(server.PathOf(bundle)));
      Check(Contains(bundle.string(), Hash(bytes).substr(0, 16)), "a bundle has its digest");
      Unzip(bytes, scripts);
    }
  });
  Check(scripts.size() == scriptCount, "every script was unzipped");
  return seconds;
}

const Comparison launch("launch", Launch, FetchDirectly, 9);

}  // namespace
}  // namespace tamrik::bench
