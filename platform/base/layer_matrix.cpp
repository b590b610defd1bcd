/*
 * Changes a pair of layers by flipping its two mirrored bits together.
 */
#include "platform/base/layer_matrix.h"

#include "platform/base/error.h"

namespace tamrik {

int LayerMatrix::Checked(int layer) {
  if (layer < 0 || layer >= layerCount) throw Error("there is no layer {}", layer);
  return layer;
}

void LayerMatrix::SetIgnored(int first, int second, bool ignored) {
  if (IsIgnored(first, second) == ignored) return;
  _ignored[first] ^= 1u << second;
  // On the diagonal both flips would hit the same bit and cancel out.
  if (first != second) _ignored[second] ^= 1u << first;
}

}  // namespace tamrik
