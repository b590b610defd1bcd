#pragma once

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "tests/content/content_server.h"
#include "tests/support/process.h"

namespace tamrik::test {

/// Runs the programs that ship, as their users do.
class HostTest : public testing::Test {
 protected:
  static std::string Built(std::string_view path) {
    return Quote(fmt::format("{}/{}", TAMRIK_BUILD_DIR, path));
  }

  /// A path in the test's own folder, for a command line.
  std::string Own(const std::string& path) const { return Quote((folder / path).string()); }

  /// Serves a game, and writes its launch arguments to "args.json".
  void Serve(const Files& game) {
    WriteFile(folder / "args.json", LaunchArguments("demo", server.Publish("demo", game)));
  }

  /// Gives the exit status, and keeps the output.
  int Execute(const std::string& commandLine) {
    Process process(commandLine);
    const int status = process.Wait();
    output = process.Output();
    return status;
  }

  TemporaryFolder folder;
  ContentServer server;
  std::string output;
};

}  // namespace tamrik::test
