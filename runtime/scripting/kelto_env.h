#pragma once

#include "platform/engine/routines/routine.h"
#include "platform/lua/state.h"
#include "runtime/core/mono_singleton.h"

namespace tamrik {

/// Owns the process's one Lua state: starts a game's scripts in it, and ends the game by closing it
/// and unloading the engine.
///
/// An unload that skips `Cleanup` leaves the state open but retired, so that nothing calls into it
/// again; the next game's start closes it.
class KeltoEnv final : public MonoSingleton<KeltoEnv> {
 public:
  /// On Windows, where folders from the settings may be written with backslashes.
#ifdef _WIN32
  static constexpr bool RunInWindowsEditor = true;
#else
  static constexpr bool RunInWindowsEditor = false;
#endif

  /// Handed down by the host bridge: shows that the content holds no entry script.
  static inline Action onEntryMissing;

  /// Makes a new state and requires the game's entry modules in it.
  void StartGame();

  /// Over the ends of four frames: closes the state, frees memory and unloads the engine.
  void Cleanup();

  /// Ends the unload timer for the rest of the process.
  void Dispose() override;

  /// Null while there is none that can be used.
  static lua::State* GetLuaEnv();

  /// Replaces the state with a new one that has the module loader and the built-in modules.
  static void InitLuaEnv();

  /// Logs its failure, and keeps the state, while a script is running.
  static void DestroyLuaEnv();

 private:
  static void LoadScript(std::string_view scriptName);
  static void SafeDoString(const std::string& scriptContent);
  static std::optional<std::string> CustomLoader(std::string& filepath);

  engine::Routine CoUnloadApp();
  void Update() override;
};

}  // namespace tamrik
