#include <tamrik/tamrik.h>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/main_thread.h"
#include "platform/base/text.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/packlet/packlet.h"
#include "platform/render/display.h"
#include "runtime/host/declare_types.h"
#include "runtime/host/first_scene.h"
#include "runtime/host/native_android.h"
#include "runtime/host/native_bridge.h"

namespace tamrik {
namespace {

/// What the host has said of the command that it is being given.
thread_local std::optional<std::string> commandFailure;

void SendCommand(const TamrikOptions& host, const std::string& url) {
  RefuseZeroBytes(url, "a command to the host");
  commandFailure.reset();
  if (host.on_command) host.on_command(host.user, url.c_str());
  if (const auto reason = std::exchange(commandFailure, {})) throw Error("{}", *reason);
}

void ConnectHost(const TamrikOptions& host) {
  SetLogSink(!host.on_log ? LogSink() : [host](LogLevel level, const std::string& line) {
    host.on_log(host.user, static_cast<int>(level), ShowZeroBytes(line).c_str());
  });
  NativeAndroid::Connect([host](const std::string& url) { SendCommand(host, url); });
}

/// Runs a call of the main thread, and lets go of the host if the engine has unloaded meanwhile.
template <class Work>
bool Enter(Work work) {
  if (!main_thread::IsCurrent()) {
    LogError("this call belongs to the thread that called tamrik_start");
    return false;
  }
  const bool done = Guarded(work);
  if (!engine::IsLoaded()) ConnectHost({});
  return done;
}

template <class Work>
void EnterOrPost(Work work) {
  if (main_thread::IsCurrent()) {
    Enter(work);
  } else {
    main_thread::Post(work);
  }
}

void Start(const TamrikOptions* options) {
  if (!options) throw Error("tamrik_start needs its options");
  ConnectHost(*options);
  DeclareAllTypes();
  NativeBridge::launchPhase = TAMRIK_WAITING;
  engine::Start({.filesDir = options->files_dir ? options->files_dir : "",
                 .width = options->width,
                 .height = options->height,
                 .headless = options->headless != 0});
  try {
    engine::RunStep(LoadFirstScene);
  } catch (const std::exception&) {
    engine::Unload();
    throw;
  }
}

void Touch(int finger, int phase, Vector2 position) {
  if (phase < 0 || phase > static_cast<int>(engine::TouchPhase::Canceled)) {
    throw Error("{} is no touch phase", phase);
  }
  engine::Input::FeedTouch(finger, static_cast<engine::TouchPhase>(phase), position);
}

void Screenshot(const char* path) {
  if (!path) throw Error("tamrik_screenshot needs a path");
  engine::RunStep([=] { WriteFile(path, render::EncodePng(render::Display::Get().Screenshot())); });
}

}  // namespace
}  // namespace tamrik

using namespace tamrik;

int tamrik_start(const TamrikOptions* options) {
  if (engine::IsLoaded()) {
    LogError("the engine is already loaded");
    return -1;
  }
  main_thread::Claim();
  return Enter([&] { Start(options); }) ? 0 : -1;
}

int tamrik_frame(double seconds) {
  if (engine::IsLoaded()) Enter([&] { engine::RunFrame(seconds); });
  return engine::IsLoaded();
}

void tamrik_send(const char* object, const char* method, const char* text) {
  Guarded([&] {
    if (!object || !method) throw Error("tamrik_send needs an object and a method");
    engine::SendMessage(object, method, text ? text : "");
  });
}

void tamrik_set_paused(int paused) {
  EnterOrPost([=] { engine::SetPaused(paused != 0); });
}

void tamrik_set_focus(int focused) {
  EnterOrPost([=] { engine::SetFocus(focused != 0); });
}

void tamrik_touch(int finger, int phase, float x, float y) {
  EnterOrPost([=] { Touch(finger, phase, {x, y}); });
}

int tamrik_screenshot(const char* png_path) {
  return Enter([=] { Screenshot(png_path); }) ? 0 : -1;
}

TamrikStatus tamrik_status(void) {
  TamrikStatus status{};
  Enter([&] {
    const auto [pending, received, total] = packlet::Packlet::Progress();
    status = {NativeBridge::launchPhase, pending, received, total};
  });
  return status;
}

void tamrik_fail_command(const char* reason) {
  commandFailure = reason ? reason : "the host failed";
}

void tamrik_stop(void) { Enter(engine::Unload); }
