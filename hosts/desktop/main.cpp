/*
 * Parses the command line, runs one of three commands and turns the outcome into an exit status.
 * RunCommand binds the options to its own local variables, which the parse fills in, and then
 * calls the function of the chosen command. Trouble reaches main as exceptions: parse errors are
 * told apart from failures of the command itself.
 */
#include <CLI/CLI.hpp>

#include "hosts/desktop/commands.h"
#include "platform/base/error.h"
#include "platform/packlet/format/packer.h"

namespace tamrik::desktop {
namespace {

// Differs from EXIT_FAILURE, so that a script can tell a mistyped command from a failed run.
constexpr int usageStatus = 2;
constexpr const char* footer =
    "The exit status is 1 if packing or the launch fails, or if a headless run logs an error.";

// The parser keeps references to the fields, so options must outlive the parse. Play and launch
// can share one object because only one of them is ever chosen.
void AddHostOptions(CLI::App& command, HostOptions& options) {
  const CLI::Range screenSize(1, 8192);

  command.add_flag("--headless", options.headless, "Open no window and no sound device");
  // 0 is allowed and stops as soon as the scripts have started. The empty description keeps the
  // bounds out of the help text.
  command.add_option("--frames", options.frames, "Stop once the game has run this many frames")
      ->check(CLI::Range(0, INT_MAX).description(""));
  command.add_flag("--fast", options.fast, "Don't wait for the clock between frames");
  command
      .add_option("--screenshot", options.screenshot,
                  "Write the last frame, by default the 60th, to this PNG file")
      ->type_name("FILE");
  command.add_option("--files-dir", options.filesDir, "Keep downloads in this folder")
      ->type_name("DIR");
  command.add_option("--width", options.width, "Of the screen, in pixels")
      ->check(screenSize)
      ->capture_default_str();
  command.add_option("--height", options.height, "Of the screen, in pixels")
      ->check(screenSize)
      ->capture_default_str();
}

bool RunCommand(CLI::App& app, int argc, char** argv) {
  std::string folder, output, argumentsFile;
  // Keeps this default unless --label is given.
  std::string label(packlet::gameLabel);
  HostOptions options;

  CLI::App& pack = *app.add_subcommand("pack", "Turn a game's folder into a catalog and bundles");
  pack.add_option("DIR", folder, "The game's folder, which is named after it")->required();
  pack.add_option("OUT", output, "The folder to serve; gets Android/catalog.json")->required();
  pack.add_option("--label", label, "Pack a separately loaded component, under this label");

  CLI::App& play = *app.add_subcommand("play", "Pack a game, serve it on loopback and run it");
  play.add_option("DIR", folder, "The game's folder, which is named after it")->required();
  AddHostOptions(play, options);

  CLI::App& launch = *app.add_subcommand("launch", "Run the game that launch arguments name");
  launch.add_option("ARGS", argumentsFile, "A JSON file of launch arguments")->required();
  AddHostOptions(launch, options);

  // Throws on wrong usage, and also for --help and --version, so nothing below runs then.
  app.parse(argc, argv);
  if (play.parsed()) return Play(folder, options);
  if (launch.parsed()) return Launch(argumentsFile, options);
  // Only pack is left, since main requires exactly one subcommand. It reports failure by throwing,
  // hence the plain true.
  Pack(folder, output, label);
  return true;
}

}  // namespace
}  // namespace tamrik::desktop

int main(int argc, char** argv) {
  using namespace tamrik::desktop;
  CLI::App app("Packs and runs Tamrik games.", "tamrik");
  app.set_version_flag("--version", "tamrik " TAMRIK_VERSION);
  app.footer(footer);
  app.require_subcommand(1);
  try {
    return RunCommand(app, argc, argv) ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const CLI::ParseError& problem) {
    // Prints the help, the version or the complaint. The library gives 0 for the first two; its
    // various error codes all become 2.
    return app.exit(problem) == 0 ? EXIT_SUCCESS : usageStatus;
  } catch (const std::exception& failure) {
    fmt::print(stderr, "tamrik: {}\n", failure.what());
    return EXIT_FAILURE;
  }
}
