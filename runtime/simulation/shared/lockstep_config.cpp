/*
 * Tells whether two collision layers ignore each other, by the matrix of the configuration last
 * given to `Use`. Without a configuration no pair is ignored.
 */
#include "runtime/simulation/shared/lockstep_config.h"

namespace tamrik {
namespace {

std::shared_ptr<const LockstepConfig> layerConfig;

bool IsLayer(int layer) { return layer >= 0 && layer < LockstepConfig::COLLISION_LAYERS; }

}  // namespace

bool LockstepConfig::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // Without this check column 32 of one row would read column 0 of the next.
  if (!IsLayer(layerA) || !IsLayer(layerB)) return false;
  const std::vector<bool>& matrix =
      physics3DEnabled ? physics3DIgnoreMatrix : physics2DIgnoreMatrix;
  const auto isSet = [&](size_t row, size_t column) {
    // Layers 2 and 3 give 2 * 32 + 3 = 67. An entry past the end of a short matrix counts as
    // unset.
    const size_t entry = row * COLLISION_LAYERS + column;
    return entry < matrix.size() && matrix[entry];
  };
  return isSet(layerA, layerB) || isSet(layerB, layerA);
}

void LayerCollisionMatrix::Use(std::shared_ptr<const LockstepConfig> config) {
  layerConfig = std::move(config);
}

bool LayerCollisionMatrix::Ignores(int layerA, int layerB) {
  return layerConfig && layerConfig->GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace tamrik
