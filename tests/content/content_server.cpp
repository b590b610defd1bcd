/*
 * Turns source files into packed content that the HTTP server base hands out. Publish writes the
 * files under "sources" and passes that folder to PublishFolder, which packs it into "served", the
 * folder that both constructors serve. The temporary folder is the first base, so it exists before
 * the server starts and outlives it.
 */
#include "tests/content/content_server.h"

#include "platform/base/json.h"
#include "platform/packlet/format/packer.h"

namespace tamrik::test {

namespace fs = std::filesystem;

std::string LaunchArguments(std::string_view gameName, std::string_view catalogUrl) {
  return WriteJson({{"serverConf", {{"gameName", gameName}, {"gameResCatalogUrl", catalogUrl}}}});
}

ContentServer::ContentServer() { ServeFolder(Path() / "served"); }

ContentServer::ContentServer(const Certificate& certificate) : HttpServer(certificate) {
  ServeFolder(Path() / "served");
}

std::string ContentServer::Publish(const std::string& name, const Files& files,
                                   std::string_view label) {
  WriteFiles(Path() / "sources" / name, files);
  return PublishFolder(Path() / "sources" / name, label);
}

std::string ContentServer::PublishFolder(const fs::path& folder, std::string_view label) {
  const fs::path output = Path() / "served" / packlet::ContentName(folder);
  packlet::Pack(folder, output, label);
  return Url(PathOf(output / packlet::catalogFile));
}

std::vector<fs::path> ContentServer::BundleFiles(const std::string& name) const {
  return FindFiles(Path() / "served" / name, ".bundle");
}

// The path within "served" is the path of the request: "served/chess/a.bundle" gives
// "/chess/a.bundle".
std::string ContentServer::PathOf(const fs::path& bundleFile) const {
  return "/" + bundleFile.lexically_relative(Path() / "served").string();
}

}  // namespace tamrik::test
