/*
 * Holds the default values of a game's configuration and the asset type that can replace them;
 * `Settings` starts from the same name, host and type constants.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/base/object.h"

namespace tamrik {

constexpr const char* defaultGameName = "fenlow_demo";
constexpr const char* defaultLocalServerHost = "127.0.0.1:8181";
constexpr int defaultGameType = 2110;

/// A configuration asset whose values `Settings::SetGameConfig` takes over.
struct GameConfig final : Object {
  std::string GameName = defaultGameName;
  bool UseIntegrationMode = true;
  bool IsConnectDebugServer = false;
  std::string LocalServerHost = defaultLocalServerHost;
  int GameType = defaultGameType;
  // `Settings` itself starts with 0, so taking over an untouched asset changes this value.
  int DebugServerEnvType = 1;
  // `Settings::SetGameConfig` copies neither of the two lists.
  std::vector<std::string> uidDevList;
  std::vector<std::string> uidTestList;
};

}  // namespace tamrik
