/*
 * Captures the physics settings and the quality level in `Init` and writes them back in `Restore`,
 * so `Init` must come first or zeros are written.
 */
#include "runtime/core/engine_config.h"

#include "platform/engine/quality_settings.h"
#include "platform/sound/mixer.h"

namespace tamrik {

void AudioConfig::Init() {
  // Without a mixer there is nothing to restart.
  if (auto* mixer = engine::FindSystem<sound::Mixer>()) mixer->Restart();
}

void EngineConfig::Init() {
  physicConfig.Init();
  physic2DConfig.Init();
  qualityLevel = engine::QualitySettings::level;
}

void EngineConfig::Restore() {
  physicConfig.Restore();
  physic2DConfig.Restore();
  engine::QualitySettings::level = qualityLevel;
}

}  // namespace tamrik
