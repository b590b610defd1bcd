#include "runtime/core/engine_config.h"

#include "platform/engine/quality_settings.h"

namespace tamrik {

void EngineConfig::Init() { qualityLevel = engine::QualitySettings::level; }

void EngineConfig::Restore() { engine::QualitySettings::level = qualityLevel; }

}  // namespace tamrik
