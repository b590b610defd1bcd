#pragma once

#include <filesystem>
#include <functional>
#include <string>

/// The frame loop. There is one engine in a process; it can be started again once it has unloaded.
/// Everything in this namespace belongs to the main thread unless it says otherwise.
namespace tamrik::engine {

struct Options {
  std::filesystem::path filesDir;
  int width = 1280;
  int height = 720;
  bool headless = true;
};

/// Makes the calling thread the main thread and opens an empty scene.
void Start(Options options);

bool IsLoaded();

/// As last started with.
const Options& GetOptions();
std::filesystem::path CacheFolder();

/// Runs one frame of that length, then unloads if that was asked for. While the engine is paused,
/// a frame only delivers messages and posted work: no time passes.
void RunFrame(double seconds);

/// Runs work that reaches components outside a frame. An unload that it asks for follows it.
void RunStep(const std::function<void()>& work);

/// Unloads at the end of this frame, or of the next if none is running.
void RequestUnload();

/// Destroys every scene object, routine and system: now, or at the end of the running frame.
void Unload();

/// Tells every running component of a change.
void SetPaused(bool paused);
void SetFocus(bool focused);
bool IsPaused();

/// Calls a named method of the components of a named object, in the next frame. Any thread.
void SendMessage(std::string object, std::string method, std::string text);

/// Has the systems let go of what they only keep in case it is needed again.
void UnloadUnusedAssets();

/// Hands freed memory back to the operating system. Any thread.
void TrimMemory();

}  // namespace tamrik::engine
