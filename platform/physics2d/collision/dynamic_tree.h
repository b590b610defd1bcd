#pragma once

#include <cstddef>
#include <vector>

#include "platform/physics2d/geometry/bounds.h"

namespace tamrik::fixed {
class StateFields;
}

namespace tamrik::physics2d {

/// One child of a fixture's shape, as the broad phase knows it.
struct FixtureProxy {
  /// Around its whole path in the last step.
  Bounds bounds;
  int fixtureId = none;
  int childIndex = 0;
};

/// A height-balanced hierarchy of bounds in one array. A leaf keeps its index, the proxy id, for as
/// long as it exists.
class DynamicTree {
 public:
  struct Node {
    bool IsLeaf() const { return height == 0; }

    Bounds bounds;
    int children[2] = {none, none};
    /// 0 for a leaf, `none` for a free node.
    int height = none;
    /// The parent, or the next of the free nodes.
    int parentOrNext = none;
    FixtureProxy proxy;
  };

  int Add(const Bounds& bounds, const FixtureProxy& proxy);
  void Remove(int leaf);
  void Move(int leaf, const Bounds& bounds);

  const std::vector<Node>& Nodes() const { return _nodes; }
  FixtureProxy& Proxy(int leaf) { return _nodes[leaf].proxy; }
  int LeafCount() const { return (_nodeCount + 1) / 2; }
  bool IsLeaf(int node) const { return size_t(node) < _nodes.size() && _nodes[node].IsLeaf(); }

  /// Appends the leaves whose bounds overlap these.
  void Query(const Bounds& bounds, std::vector<int>& leaves) const;

  /// Whether every node is reached exactly once, from the root or along the free list, with the
  /// right parent and height. Safe on any content.
  bool IsWellFormed() const;

  friend void ListFields(fixed::StateFields& fields, DynamicTree& tree);

 private:
  int Allocate();
  void Release(int node);
  void Attach(int leaf);
  void Detach(int leaf);
  int CheapestSibling(const Bounds& bounds) const;
  void Replace(int node, int replacement);
  void Adopt(int parent, int first, int second);
  void RefitFrom(int node);
  int Rebalance(int node);

  std::vector<Node> _nodes;
  int _root = none;
  int _freeList = none;
  int _nodeCount = 0;
};

}  // namespace tamrik::physics2d
