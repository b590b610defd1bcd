/*
 * Copies a configuration asset into the process-wide settings; the name goes through
 * `SetGameName`, which keeps the asset prefix in step with it.
 */
#include "runtime/core/settings.h"

#include "runtime/core/path_utils.h"

namespace tamrik {

void Settings::SetGameName(std::string name) {
  // Must come before the move, after which `name` no longer holds the name.
  AssetsPackagePath = PathUtils::P2A("", name);
  _GameName = std::move(name);
}

void Settings::SetGameConfig(const std::shared_ptr<GameConfig>& config) {
  if (!IsAlive(config)) return;
  SetGameName(config->GameName);
  UseIntegrationMode = config->UseIntegrationMode;
  IsConnectDebugServer = config->IsConnectDebugServer;
  LocalServerHost = config->LocalServerHost;
  GameType = config->GameType;
  DebugServerEnvType = config->DebugServerEnvType;
}

}  // namespace tamrik
