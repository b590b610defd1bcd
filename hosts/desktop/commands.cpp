/*
 * Carries out the pack, play and launch commands. Play chains the steps: it packs the folder into
 * a temporary one, serves that on loopback and starts a Host whose launch arguments point at the
 * server's catalog. Launch needs no server and passes the arguments file on as it stands. Failures
 * leave as exceptions, while the bool tells how the run itself went.
 */
#include "hosts/desktop/commands.h"

#include "hosts/desktop/environment.h"
#include "hosts/desktop/file_server.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/packlet/format/packer.h"

namespace tamrik::desktop {
namespace {

namespace fs = std::filesystem;

fs::path UserCacheFolder() {
  if (const auto cache = Environment("XDG_CACHE_HOME"); !cache.empty()) return cache;
  if (const fs::path home = Environment("HOME"); !home.empty()) return home / ".cache";
  throw Error("there is no home folder to keep downloads in: give --files-dir");
}

void KeepLoopbackFromProxies() {
  const std::string exempt = Environment(std::getenv("no_proxy") ? "no_proxy" : "NO_PROXY");
  if (exempt != "*") setenv("no_proxy", (exempt + ",127.0.0.1").c_str(), true);
}

}  // namespace

void Pack(const fs::path& folder, const fs::path& output, std::string_view label) {
  size_t assets = 0;
  uint64_t bytes = 0;
  const packlet::Catalog catalog = packlet::Pack(folder, output, label);
  for (const packlet::BundleEntry& bundle : catalog.bundles) {
    assets += bundle.assets.size();
    bytes += bundle.size;
  }
  fmt::print("{} (assets: {}, bundles: {}, bytes: {})\n", (output / packlet::catalogFile).string(),
             assets, catalog.bundles.size(), bytes);
}

bool Play(const fs::path& folder, HostOptions options) {
  // Declared first so that it is destroyed last, once the server has stopped reading from it.
  const TemporaryFolder work;
  packlet::Pack(folder, work / "served");
  KeepLoopbackFromProxies();
  const FileServer server(work / "served");

  // _isHorizontal is 1 for 1280 by 720 and for a square screen.
  const Json arguments = {
      {"serverConf",
       {{"gameName", packlet::ContentName(folder)},
        {"gameResCatalogUrl", server.Url(packlet::catalogFile)}}},
      {"engineConf", {{"_isHorizontal", int(options.width >= options.height)}}}};
  if (options.filesDir.empty()) options.filesDir = work / "files";
  return Host(std::move(options), WriteJson(arguments)).Run();
}

bool Launch(const fs::path& argumentsFile, HostOptions options) {
  if (options.filesDir.empty()) options.filesDir = UserCacheFolder() / "tamrik/files";
  return Host(std::move(options), ReadFile(argumentsFile)).Run();
}

}  // namespace tamrik::desktop
