#include "platform/physics2d/collision/broad_phase.h"

#include <algorithm>

namespace tamrik::physics2d {
namespace {

constexpr Fixed margin = 0.1_fx;

template <class T>
void SortWithoutRepeats(std::vector<T>& items) {
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
}

}  // namespace

int BroadPhase::Add(const FixtureProxy& proxy) {
  const int proxyId = _tree.Add(proxy.bounds.Grown(margin), proxy);
  Touch(proxyId);
  return proxyId;
}

void BroadPhase::Remove(int proxyId) {
  std::erase(_moved, proxyId);
  _tree.Remove(proxyId);
}

void BroadPhase::Move(int proxyId, const Bounds& bounds, Vector2 travel) {
  _tree.Proxy(proxyId).bounds = bounds;
  const Bounds& room = _tree.Nodes()[proxyId].bounds;
  const Bounds wanted = bounds.Joined(bounds.Moved(travel + travel)).Grown(margin);
  // A body that has slowed down gives back the room it took while it was fast.
  const bool isTooRoomy = room.HalfPerimeter() > 2 * wanted.HalfPerimeter();
  if (room.Contains(bounds) && !isTooRoomy) return;
  _tree.Move(proxyId, wanted);
  Touch(proxyId);
}

std::vector<ProxyPair> BroadPhase::TakePairs() {
  std::vector<ProxyPair> pairs;
  std::vector<int> found;
  SortWithoutRepeats(_moved);
  for (const int proxyId : _moved) {
    found.clear();
    _tree.Query(_tree.Nodes()[proxyId].bounds, found);
    for (const int other : found) {
      if (other != proxyId) pairs.push_back(ProxyPair::Of(proxyId, other));
    }
  }
  _moved.clear();
  SortWithoutRepeats(pairs);
  return pairs;
}

}  // namespace tamrik::physics2d
