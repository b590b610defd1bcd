/*
 * Owns the one run of the engine and drives its frames. `Start` creates the run, `RunFrame`
 * advances it and `UnloadNow` takes it apart, while the options outlast it. Frames, pauses and
 * focus changes do their work inside `RunStep`, whose busy flag holds an unload back until the
 * outermost step is over. Systems run in the order they were added and are destroyed in reverse.
 */
#include "platform/engine/engine.h"

#include <cmath>
#include <utility>

#include <malloc.h>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/main_thread.h"
#include "platform/base/scope_exit.h"
#include "platform/engine/input.h"
#include "platform/engine/routines/scheduler.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/system.h"
#include "platform/engine/time.h"

namespace tamrik::engine {
namespace {

struct SystemEntry {
  const std::type_info* type;
  std::unique_ptr<System> system;
};

/// What lasts from a start to the unload.
struct Run {
  Scene scene;
  Scheduler scheduler;
  std::vector<SystemEntry> systems;
  bool paused = false;
  bool focused = true;
  bool busy = false;  ///< Components may be on the stack, so an unload has to wait.
  bool unloadRequested = false;
  // While set, `AddSystem` refuses, but `FindSystem` still finds the systems that are left.
  bool closingSystems = false;
};

Options options;
// A plain pointer: a process that ends without unloading must not run scripts from destructors.
Run* run = nullptr;

Run& CurrentRun() {
  if (!run) throw Error("the engine is not loaded");
  return *run;
}

template <class... Args>
void RunSystems(void (System::*phase)(Args...), Args... args) {
  // By position: a system may bring up another.
  for (size_t i = 0; i < run->systems.size(); ++i) {
    // Guarded one by one, so that a failing system doesn't cost the others their turn. Growing the
    // vector moves the entries, not the systems they point to.
    Guarded([&] { (run->systems[i].system.get()->*phase)(args...); });
  }
}

// Runs as many steps as `Time` grants this frame. Routines come last in each, so they see what
// components and systems did in it.
void RunFixedSteps() {
  while (Time::BeginFixedStep()) {
    run->scene.RunUpdates(UpdatePhase::Fixed);
    RunSystems(&System::FixedStep);
    run->scheduler.ResumeAfterFixedStep();
  }
}

// The order is a contract: input is settled before anything reads it, starts precede updates, and
// late updates see what routines and animation did. Layout follows them, so that drawing uses
// final positions.
void RunGameFrame() {
  Input::BeginFrame();
  RunSystems(&System::HandleInput);
  run->scene.RunStarts();
  RunFixedSteps();
  run->scene.RunUpdates(UpdatePhase::Frame);
  run->scheduler.ResumeDue();
  RunSystems(&System::Animate);
  run->scene.RunUpdates(UpdatePhase::Late);
  RunSystems(&System::Layout);
  RunSystems(&System::Draw);
  run->scheduler.ResumeAtEndOfFrame();
}

void UnloadNow() {
  // An `Unload` called while objects are being destroyed now only sets a flag instead of coming
  // back in here.
  run->busy = true;
  run->scene.DestroyAll();
  run->scheduler.StopAll();
  run->closingSystems = true;
  while (!run->systems.empty()) {
    // Taken out of the list before it is destroyed, so that its destructor can't find it. With A,
    // B and C added in that order, C goes first and can still find A and B.
    const std::unique_ptr<System> last = std::move(run->systems.back().system);
    run->systems.pop_back();
  }
  delete std::exchange(run, nullptr);
  main_thread::DropPosted();
}

}  // namespace

Scene& Scene::Current() { return CurrentRun().scene; }

Scheduler& Scheduler::Current() { return CurrentRun().scheduler; }

System* FindSystem(const std::type_info& type) {
  if (!run) return nullptr;
  for (const SystemEntry& entry : run->systems) {
    if (entry.type == &type) return entry.system.get();
  }
  return nullptr;
}

System& AddSystem(const std::type_info& type, std::unique_ptr<System> (*create)()) {
  if (CurrentRun().closingSystems) throw Error("the engine is unloading");
  // A system that `create` itself brings up is listed first, and so is destroyed after this one.
  std::unique_ptr<System> system = create();
  return *run->systems.emplace_back(SystemEntry{&type, std::move(system)}).system;
}

void Start(Options startOptions) {
  if (run) throw Error("the engine is already loaded");
  if (startOptions.filesDir.empty()) throw Error("the engine needs a files folder");
  Screen::Reset(startOptions.width, startOptions.height);
  options = std::move(startOptions);
  // Made absolute so that a later change of the working directory doesn't move it.
  options.filesDir = std::filesystem::absolute(options.filesDir);
  main_thread::Claim();
  Time::Reset();
  Input::Reset();
  run = new Run;
}

bool IsLoaded() { return run != nullptr; }

const Options& GetOptions() { return options; }

std::filesystem::path CacheFolder() { return options.filesDir / "cache"; }

void RunStep(const std::function<void()>& work) {
  {
    // Steps nest. `SetPaused` called within a frame finds the flag set and puts it back as set, so
    // the unload waits for the frame's own step. The flag is restored even if the work throws.
    const bool wasBusy = std::exchange(CurrentRun().busy, true);
    const ScopeExit restore = [&] { run->busy = wasBusy; };
    work();
  }
  if (run->unloadRequested && !run->busy) UnloadNow();
}

void RunFrame(double seconds) {
  if (CurrentRun().busy) throw Error("a frame cannot be run from inside the engine");
  if (!std::isfinite(seconds) || seconds < 0) throw Error("a frame cannot last {} s", seconds);

  RunStep([&] {
    // Read once: if posted work resumes the engine, game code still waits for the next frame,
    // since time was not advanced for this one.
    const bool playing = !run->paused;
    if (playing) Time::BeginFrame(seconds);
    main_thread::RunPosted();
    RunSystems(&System::BeginFrame);
    if (playing) RunGameFrame();
    // Runs while paused too, as posted work may have destroyed objects.
    run->scene.RunDestroys();
  });
}

void RequestUnload() { CurrentRun().unloadRequested = true; }

void Unload() {
  if (run) run->busy ? RequestUnload() : UnloadNow();
}

void SetPaused(bool paused) {
  // The exchange yields the old value, so setting the same state twice is announced once.
  // `IsPaused` gives the new state by the time handlers run.
  if (!run || std::exchange(run->paused, paused) == paused) return;
  RunStep([&] {
    RunSystems(&System::OnPause, paused);
    run->scene.AnnouncePause(paused);
  });
}

void SetFocus(bool focused) {
  if (!run || std::exchange(run->focused, focused) == focused) return;
  RunStep([&] { run->scene.AnnounceFocus(focused); });
}

bool IsPaused() { return run && run->paused; }

void SendMessage(std::string object, std::string method, std::string text) {
  main_thread::Post(
      [object = std::move(object), method = std::move(method), text = std::move(text)] {
        // Looked up on delivery, so the object may be created after the call.
        const auto receiver = SceneObject::Find(object);
        if (!receiver || !receiver->SendMessage(method, text)) {
          LogWarning("no object '{}' takes the message '{}'", object, method);
        }
      });
}

void UnloadUnusedAssets() {
  if (run) RunSystems(&System::UnloadUnusedAssets);
}

void TrimMemory() { malloc_trim(0); }

}  // namespace tamrik::engine
