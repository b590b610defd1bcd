#pragma once

#include <vector>

#include "platform/physics2d/world_state.h"

namespace tamrik::physics2d {

/// For each body, the list of its contacts or of its joints, in the world's order. Relation `i` has
/// the edges `2 * i`, in the list of its body A, and `2 * i + 1`, in that of its body B.
class EdgeLists {
 public:
  struct Edge {
    /// Body indexes; `none` for the world, which keeps no list.
    int owner = none;
    int other = none;
    int next = none;
    int previous = none;
  };

  void LinkContacts(const WorldState& state);
  void LinkJoints(const WorldState& state);

  int First(int body) const { return _firsts[body]; }
  const Edge& operator[](int edge) const { return _edges[edge]; }
  static int RelationOf(int edge) { return edge / 2; }

 private:
  void Reset(size_t bodyCount, size_t relationCount);
  void Prepend(int relation, int bodyA, int bodyB);

  std::vector<int> _firsts;
  std::vector<Edge> _edges;
};

}  // namespace tamrik::physics2d
