#pragma once

#include <string>

#include "runtime/core/engine_config.h"
#include "runtime/core/game_config.h"

namespace tamrik {

/// The runtime's settings. There is one set for the process, and nothing resets it: the next game
/// finds what the last one left.
class Settings {
 public:
  static constexpr const char* LuaGameEntry = "GameMain";

  /// The folders in which modules are looked up, separated by ';'.
  static inline std::string LuaScriptsFolder = "Lua;Components";
  /// The launch loads the game's catalog only while this is set.
  static inline bool UseIntegrationMode = true;
  static inline std::string GameResCatalogUrl;
  /// The content base URL: what stands before the platform's folder in the catalog URL.
  static inline std::string GameResUrl;
  /// As compact JSON.
  static inline std::string LaunchArgs;
  /// What the running game's asset paths begin with.
  static inline std::string AssetsPackagePath = std::string("Assets/Game/") + defaultGameName + "/";
  static inline std::string CachePublicTextrueResPath;
  static inline std::string CachePrivateTextrueResPath;
  static inline EngineConfig initEngineConfig;

  // Only scripts read these four.
  static inline bool IsConnectDebugServer = false;
  static inline int DebugServerEnvType = 0;
  static inline std::string LocalServerHost = defaultLocalServerHost;
  static inline int GameType = defaultGameType;

  static const std::string& GameName() { return _GameName; }
  /// Sets `AssetsPackagePath` too.
  static void SetGameName(std::string name);

  /// Does nothing for a missing asset.
  static void SetGameConfig(const std::shared_ptr<GameConfig>& config);

  static void InitEngineSet() { initEngineConfig.Init(); }
  static void RestoreEngineSet() { initEngineConfig.Restore(); }

 private:
  static inline std::string _GameName = defaultGameName;
};

}  // namespace tamrik
