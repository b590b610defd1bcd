/*
 * Drives the engine from start to stop and turns how it went into a bool. Run starts it, steps
 * frames until the scripts run and then up to the frame limit, takes the screenshot and judges the
 * result. The engine calls back into OnCommand and OnLog through the user pointer. After each
 * frame _loaded and _status are refreshed, and these steer the loops.
 */
#include "hosts/desktop/host.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <thread>
#include <utility>

#include "hosts/desktop/environment.h"
#include "hosts/desktop/message.h"
#include "platform/base/error.h"
#include "platform/base/scope_exit.h"

namespace tamrik::desktop {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr Seconds frameLength(1.0 / 60);
constexpr int framesBeforeScreenshot = 60;

// Set by the signal handler and polled between frames and while waiting for downloads.
std::atomic<bool> interrupted = false;

// Once only: a second signal ends even a script that never returns.
void StopOnSignals() {
  struct sigaction action {};
  action.sa_handler = [](int) { interrupted = true; };
  // The reset is per signal: a SIGTERM after a first SIGINT still only sets the flag.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

// Without one the window would be opened all the same, where nobody can see it.
bool HasDisplay() {
  // A variable that is set but empty counts as missing.
  return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                             [](const char* name) { return !Environment(name).empty(); });
}

}  // namespace

Host::Host(HostOptions options, std::string launchArguments)
    : _options(std::move(options)), _launchArguments(std::move(launchArguments)) {
  // Without a limit the frames would go on until the game ends, when there is no screen left to
  // write. An explicit 0 is kept, as it counts as set.
  if (!_options.screenshot.empty() && !_options.frames) _options.frames = framesBeforeScreenshot;
}

bool Host::Run() {
  StopOnSignals();
  Start();
  {
    // Stops the engine when the block is left, by an exception too. The screenshot has to be taken
    // inside it, while the engine is still loaded.
    const ScopeExit stop = tamrik_stop;
    RunFrames();
    if (!_options.screenshot.empty()) {
      if (!_loaded) throw Error("the game ended before its screenshot");
      if (tamrik_screenshot(_options.screenshot.c_str()) != 0) return false;
    }
  }

  // Judged after the stop, so errors logged during the unload count as well; _status still holds
  // the last reading before it.
  if (LaunchHasFailed()) {
    _console.Print(stderr, "tamrik: the launch failed");
  } else if (_options.headless && _errors > 0) {
    _console.Print(stderr, fmt::format("tamrik: errors logged: {}", _errors.load()));
  } else {
    // False if the run was interrupted before the scripts started.
    return _status.phase == TAMRIK_RUNNING;
  }
  return false;
}

void Host::Start() {
  if (!_options.headless && !HasDisplay()) throw Error("there is no display: give --headless");
  const TamrikOptions options{
      .files_dir = _options.filesDir.c_str(),
      .width = _options.width,
      .height = _options.height,
      .headless = _options.headless,
      .user = this,
      .on_command = [](void* host, const char* url) { static_cast<Host*>(host)->OnCommand(url); },
      .on_log = [](void* host, int level,
                   const char* line) { static_cast<Host*>(host)->OnLog(level, line); }};
  _loaded = tamrik_start(&options) == 0;
  if (!_loaded) throw Error("the engine did not start");
}

void Host::RunFrames() {
  const auto goesOn = [&] { return _loaded && !interrupted; };
  while (goesOn() && _status.phase != TAMRIK_RUNNING && !LaunchHasFailed()) RunFrame();

  // In a window, the failure screen has a player to press its buttons.
  if (_status.phase == TAMRIK_REFUSED || (LaunchHasFailed() && _options.headless)) return;
  // An unset limit equals no number, so the loop then runs until the game ends or a signal comes.
  // With a limit of 60, done goes from 0 to 59.
  for (int64_t done = 0; goesOn() && done != _options.frames; ++done) RunFrame();
}

void Host::RunFrame() {
  // Waiting here keeps the speed of the network from deciding in which frame content arrives.
  if (_options.headless) AwaitDownloads();
  _loaded = tamrik_frame(WaitForNextFrame());
  ReadStatus();
}

double Host::WaitForNextFrame() {
  // A little short, so that a display that holds frames back to its own rate is never missed.
  const Seconds wait = _options.headless ? frameLength : frameLength * 0.95;
  // Returns at once if the last frame took longer than the wait.
  if (!_options.fast) std::this_thread::sleep_until(_lastFrame + wait);
  // A window passes on the time that really went by; headless and fast runs always report a 60th
  // of a second, however long the frame took.
  const Clock::time_point before = std::exchange(_lastFrame, Clock::now());
  return (_options.headless || _options.fast ? frameLength : Seconds(_lastFrame - before)).count();
}

void Host::AwaitDownloads() {
  // The status has to be read again in the loop, or the count would never fall; the flag lets a
  // signal end a stalled download.
  while (_status.downloads > 0 && !interrupted) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ReadStatus();
  }
}

void Host::ReadStatus() {
  _status = tamrik_status();
  _console.ShowProgress(_status.received_bytes, _status.total_bytes);
}

bool Host::LaunchHasFailed() const {
  return _status.phase == TAMRIK_REFUSED || _status.phase == TAMRIK_FAILED;
}

void Host::OnCommand(std::string_view url) {
  const std::optional<Message> command = Message::FromUrl(url);
  _console.Print(stdout, command ? fmt::format("to host: {} {}", command->name, command->json)
                                 : fmt::format("to host: {}", url));
  // The answer goes back under the command's own name, with the launch arguments as its payload.
  if (command && command->name == "getLaunchArgs") {
    const Message answer{command->name, _launchArguments};
    tamrik_send("NativeBridge", "N2U_CallLua", answer.ToUrl().c_str());
  }
}

void Host::OnLog(int level, std::string_view line) {
  if (level == 0) return _console.Print(stdout, line);
  // Atomic, because log lines may come from any thread.
  if (level == 2) ++_errors;
  _console.Print(stderr, fmt::format("{}: {}", level == 2 ? "error" : "warning", line));
}

}  // namespace tamrik::desktop
