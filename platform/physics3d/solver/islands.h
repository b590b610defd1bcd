#pragma once

#include <span>
#include <vector>

#include "platform/physics3d/collision/broad_phase.h"

namespace tamrik::physics3d {

/// Dynamic bodies that act on each other, with all that acts on them. They are solved together, and
/// sleep and wake together. Everything is named by its index in the world, in ascending order.
struct Island {
  std::vector<int> bodies, arbiters, constraints, motors;
};

/// Sorts a world into islands: `Reset`, `Include` the dynamic bodies, name each `Tie`, then `Form`.
class IslandFinder {
 public:
  using List = std::vector<int> Island::*;

  void Reset(int bodyCount);
  void Include(int body) { _leaders[body] = body; }

  /// Something that acts on these bodies; its `index` goes into that `list` of their island. It
  /// joins them only if both are included: the ground does not join all that stands on it.
  void Tie(Pair bodies, List list, int index);

  void Form();

  std::span<const Island> Islands() const { return {_islands.data(), _count}; }

 private:
  static constexpr int none = -1;

  struct Member {
    int body;
    int index;
    List list;
  };

  /// The lowest body of its island so far.
  int Leader(int body);

  std::vector<int> _leaders, _islandOfBody;
  std::vector<Member> _members;

  /// Those beyond `_count` are kept for their memory.
  std::vector<Island> _islands;
  size_t _count = 0;
};

}  // namespace tamrik::physics3d
