#pragma once

#include <compare>
#include <vector>

#include "platform/physics2d/collision/dynamic_tree.h"

namespace tamrik::physics2d {

/// Two proxy ids, the smaller first.
struct ProxyPair {
  static ProxyPair Of(int a, int b) { return a < b ? ProxyPair{a, b} : ProxyPair{b, a}; }
  auto operator<=>(const ProxyPair&) const = default;

  int first = none;
  int second = none;
};

/// Finds the proxies that may touch. The tree holds them with room to spare, so that only those
/// that leave their room are looked at again.
class BroadPhase {
 public:
  int Add(const FixtureProxy& proxy);
  void Remove(int proxyId);

  /// `travel` is how far it moved, and so how far it is likely to move next.
  void Move(int proxyId, const Bounds& bounds, Vector2 travel);

  /// Has the proxy's pairs found again.
  void Touch(int proxyId) { _moved.push_back(proxyId); }

  /// The pairs of every proxy that was added, moved or touched since the last call, each once and
  /// in order.
  std::vector<ProxyPair> TakePairs();

  bool Overlap(ProxyPair pair) const {
    return _tree.Nodes()[pair.first].bounds.Overlaps(_tree.Nodes()[pair.second].bounds);
  }

  const FixtureProxy& Proxy(int proxyId) const { return _tree.Nodes()[proxyId].proxy; }
  const DynamicTree& Tree() const { return _tree; }

  friend void ListFields(fixed::StateFields& fields, BroadPhase& broadPhase);

 private:
  DynamicTree _tree;
  std::vector<int> _moved;
};

}  // namespace tamrik::physics2d
