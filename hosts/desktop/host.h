#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <tamrik/tamrik.h>

#include "hosts/desktop/console.h"

namespace tamrik::desktop {

struct HostOptions {
  bool headless = false;
  /// Counted from the start of the game's scripts. Unset: until the game ends.
  std::optional<int> frames;
  bool fast = false;
  std::string screenshot;
  std::string filesDir;
  int width = 1280;
  int height = 720;
};

/// Plays the host application for one game: answers with the launch arguments, runs the frames, and
/// prints the log and the game's commands.
///
/// A headless run is repeatable: every frame lasts a 60th of a second, and none runs while content
/// is downloading.
class Host {
 public:
  Host(HostOptions options, std::string launchArguments);

  /// Returns when the game ends, its frames have run, or the user interrupts. False if the launch
  /// failed, or a headless run logged an error.
  bool Run();

 private:
  using Clock = std::chrono::steady_clock;

  void Start();
  void RunFrames();
  void RunFrame();
  double WaitForNextFrame();
  void AwaitDownloads();
  void ReadStatus();
  bool LaunchHasFailed() const;

  void OnCommand(std::string_view url);
  void OnLog(int level, std::string_view line);

  HostOptions _options;
  std::string _launchArguments;
  Console _console;
  TamrikStatus _status{};
  Clock::time_point _lastFrame = Clock::now();
  bool _loaded = false;
  std::atomic<int> _errors = 0;
};

}  // namespace tamrik::desktop
