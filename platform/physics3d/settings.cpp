/*
 * Keeps which layers ignore each other as one bit mask per layer, the same from both sides.
 */
#include "platform/physics3d/settings.h"

#include "platform/base/error.h"

namespace tamrik::physics3d {

int LayerMatrix::Checked(int layer) {
  if (layer < 0 || layer >= layerCount) throw Error("layers count from 0 to 31, not to {}", layer);
  return layer;
}

void LayerMatrix::SetIgnored(int layer1, int layer2, bool ignored) {
  if (IsIgnored(layer1, layer2) == ignored) return;
  _ignored[layer1] ^= 1u << layer2;
  // Flipping a layer's own bit twice would undo it.
  if (layer1 != layer2) _ignored[layer2] ^= 1u << layer1;
}

}  // namespace tamrik::physics3d
