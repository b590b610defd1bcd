#include "platform/physics2d/collision/dynamic_tree.h"

#include <algorithm>

namespace tamrik::physics2d {

int DynamicTree::Add(const Bounds& bounds, const FixtureProxy& proxy) {
  const int leaf = Allocate();
  _nodes[leaf] = {.bounds = bounds, .height = 0, .proxy = proxy};
  Attach(leaf);
  return leaf;
}

void DynamicTree::Remove(int leaf) {
  Detach(leaf);
  Release(leaf);
}

void DynamicTree::Move(int leaf, const Bounds& bounds) {
  Detach(leaf);
  _nodes[leaf].bounds = bounds;
  Attach(leaf);
}

// Walks by the parent links, so it needs no stack however deep the tree is.
void DynamicTree::Query(const Bounds& bounds, std::vector<int>& leaves) const {
  for (int index = _root; index != none;) {
    const Node& node = _nodes[index];
    if (node.bounds.Overlaps(bounds)) {
      if (!node.IsLeaf()) {
        index = node.children[0];
        continue;
      }
      leaves.push_back(index);
    }
    int parent = node.parentOrNext;
    while (parent != none && _nodes[parent].children[1] == index) {
      index = parent;
      parent = _nodes[index].parentOrNext;
    }
    index = parent == none ? none : _nodes[parent].children[1];
  }
}

bool DynamicTree::IsWellFormed() const {
  std::vector<bool> seen(_nodes.size());
  const auto visit = [&](int node) {
    if (size_t(node) >= seen.size() || seen[node]) return false;
    seen[node] = true;
    return true;
  };

  std::vector<int> used;
  if (_root != none) {
    if (!visit(_root) || _nodes[_root].parentOrNext != none) return false;
    used.push_back(_root);
  }
  for (size_t i = 0; i < used.size(); ++i) {
    const int index = used[i];
    int64_t height = 0;
    for (const int child : _nodes[index].children) {
      if (child == none && _nodes[index].IsLeaf()) continue;
      if (!visit(child) || _nodes[child].parentOrNext != index) return false;
      if (_nodes[child].height < 0) return false;
      height = std::max(height, int64_t{_nodes[child].height} + 1);
      used.push_back(child);
    }
    if (_nodes[index].height != height) return false;
  }
  for (int node = _freeList; node != none; node = _nodes[node].parentOrNext) {
    if (!visit(node) || _nodes[node].height != none) return false;
  }
  return int(used.size()) == _nodeCount && std::ranges::count(seen, false) == 0;
}

int DynamicTree::Allocate() {
  ++_nodeCount;
  if (_freeList == none) {
    _nodes.emplace_back();
    return int(_nodes.size()) - 1;
  }
  const int node = _freeList;
  _freeList = _nodes[node].parentOrNext;
  return node;
}

void DynamicTree::Release(int node) {
  _nodes[node] = {.bounds = {}, .parentOrNext = _freeList, .proxy = {}};
  _freeList = node;
  --_nodeCount;
}

void DynamicTree::Attach(int leaf) {
  if (_root == none) {
    _root = leaf;
    _nodes[leaf].parentOrNext = none;
    return;
  }
  const int sibling = CheapestSibling(_nodes[leaf].bounds);
  const int parent = Allocate();
  Replace(sibling, parent);
  Adopt(parent, sibling, leaf);
  RefitFrom(parent);
}

void DynamicTree::Detach(int leaf) {
  const int parent = _nodes[leaf].parentOrNext;
  if (parent == none) {
    _root = none;
    return;
  }
  const auto [first, second] = _nodes[parent].children;
  const int sibling = first == leaf ? second : first;
  Replace(parent, sibling);
  Release(parent);
  RefitFrom(_nodes[sibling].parentOrNext);
}

// Queries cost in proportion to the perimeters, so descend to where the least is added.
int DynamicTree::CheapestSibling(const Bounds& bounds) const {
  const auto costWithin = [&](int child) {
    const Node& node = _nodes[child];
    const Fixed joined = node.bounds.Joined(bounds).HalfPerimeter();
    return node.IsLeaf() ? joined : joined - node.bounds.HalfPerimeter() + bounds.HalfPerimeter();
  };
  int index = _root;
  while (!_nodes[index].IsLeaf()) {
    const auto [first, second] = _nodes[index].children;
    index = costWithin(first) <= costWithin(second) ? first : second;
  }
  return index;
}

/// Hangs `replacement` where `node` hung.
void DynamicTree::Replace(int node, int replacement) {
  const int parent = _nodes[node].parentOrNext;
  _nodes[replacement].parentOrNext = parent;
  if (parent == none) {
    _root = replacement;
  } else {
    int* children = _nodes[parent].children;
    children[children[0] == node ? 0 : 1] = replacement;
  }
}

void DynamicTree::Adopt(int parent, int first, int second) {
  Node& node = _nodes[parent];
  node.children[0] = first;
  node.children[1] = second;
  node.bounds = _nodes[first].bounds.Joined(_nodes[second].bounds);
  node.height = 1 + std::max(_nodes[first].height, _nodes[second].height);
  _nodes[first].parentOrNext = _nodes[second].parentOrNext = parent;
}

void DynamicTree::RefitFrom(int node) {
  while (node != none) node = _nodes[Rebalance(node)].parentOrNext;
}

/// Refits a node, first lifting a child that is too tall above it. Gives the node now in its place.
int DynamicTree::Rebalance(int node) {
  const auto tallerFirst = [&](int parent) {
    const auto [first, second] = _nodes[parent].children;
    return _nodes[first].height >= _nodes[second].height ? std::pair(first, second)
                                                         : std::pair(second, first);
  };
  const auto [tall, low] = tallerFirst(node);
  if (_nodes[tall].height - _nodes[low].height < 2) {
    Adopt(node, tall, low);
    return node;
  }
  const auto [kept, handedDown] = tallerFirst(tall);
  Replace(node, tall);
  Adopt(node, handedDown, low);
  Adopt(tall, kept, node);
  return tall;
}

}  // namespace tamrik::physics2d
