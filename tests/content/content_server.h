#pragma once

#include "platform/base/files.h"
#include "tests/servers/http_server.h"
#include "tests/support/folder_tree.h"

namespace tamrik::test {

/// What a host answers "getLaunchArgs" with.
std::string LaunchArguments(std::string_view gameName, std::string_view catalogUrl);

/// Packs games and components and serves them, each under its name.
class ContentServer : private TemporaryFolder, public HttpServer {
 public:
  ContentServer();
  explicit ContentServer(const Certificate& certificate);

  /// Returns the catalog's URL. Publishing a name again adds to its files.
  std::string Publish(const std::string& name, const Files& files, std::string_view label = "lua");
  std::string PublishFolder(const std::filesystem::path& folder, std::string_view label = "lua");

  /// The files of the bundles published under a name, and the path that each is served at.
  std::vector<std::filesystem::path> BundleFiles(const std::string& name) const;
  std::string PathOf(const std::filesystem::path& bundleFile) const;
};

}  // namespace tamrik::test
