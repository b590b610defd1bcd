#pragma once

#include <array>
#include <cstdint>

namespace tamrik {

/// Which of the 32 layers pass through each other, a symmetric matrix of bits; at first none do.
class LayerMatrix {
 public:
  static constexpr int layerCount = 32;

  /// The layer; fails for one that does not exist.
  static int Checked(int layer);

  void SetIgnored(int first, int second, bool ignored);
  bool IsIgnored(int first, int second) const { return IgnoredBy(first) >> Checked(second) & 1; }
  /// A bit for each layer that `layer` passes through.
  uint32_t IgnoredBy(int layer) const { return _ignored[Checked(layer)]; }

 private:
  std::array<uint32_t, layerCount> _ignored{};
};

}  // namespace tamrik
