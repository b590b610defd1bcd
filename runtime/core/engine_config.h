#pragma once

namespace tamrik {

/// The engine's global settings as a launch found them, so that one game's changes reach neither
/// the host nor the next game.
class EngineConfig {
 public:
  void Init();
  void Restore();

  int qualityLevel = 0;
};

}  // namespace tamrik
