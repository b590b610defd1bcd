#pragma once

#include <array>
#include <compare>
#include <vector>

#include "platform/physics3d/bodies/bounding_box.h"

namespace tamrik::physics3d {

/// Two bodies, by index or by id.
struct Pair {
  int first = 0, second = 0;

  /// The lower first, as overlaps and arbiters have them.
  static Pair Of(int a, int b) { return a < b ? Pair{a, b} : Pair{b, a}; }
  auto operator<=>(const Pair&) const = default;
};

/// Finds overlapping boxes by sweep and prune. The ends of the boxes stay sorted along each axis
/// from step to step, so that the work depends on how many of them pass each other.
///
/// Ties are broken by index, so what it holds follows from the boxes alone, however they got there.
class BroadPhase {
 public:
  struct SweepPoint {
    Fixed value;
    int index = 0;
    bool begin = false;

    bool operator<(const SweepPoint& other) const {
      if (value != other.value) return value < other.value;
      return begin != other.begin ? begin : index < other.index;
    }
  };

  /// `boxes` are the ones it knows, moved, followed by any new ones.
  void Update(const std::vector<BoundingBox>& boxes);

  /// The boxes after it move down by one index.
  void Remove(int index);

  /// In ascending order.
  const std::vector<Pair>& Overlaps() const { return _overlaps; }
  const std::vector<SweepPoint>& Axis(int axis) const { return _axes[axis]; }

 private:
  void Rebuild();
  void Resort(std::vector<SweepPoint>& points);

  std::vector<BoundingBox> _boxes;
  std::array<std::vector<SweepPoint>, 3> _axes;
  std::vector<Pair> _overlaps;
};

}  // namespace tamrik::physics3d
