/*
 * Groups bodies with a union-find: a tie between two included bodies merges their sets, and `Form`
 * turns the sets into islands and files the ties under them. In `_leaders` a leader points to
 * itself, and `none` marks a body left out. A tie that touches no included body is dropped.
 */
#include "platform/physics3d/solver/islands.h"

namespace tamrik::physics3d {

void IslandFinder::Reset(int bodyCount) {
  _leaders.assign(bodyCount, none);
  _islandOfBody.assign(bodyCount, none);
  _members.clear();
  for (Island& island : _islands) {
    for (auto* list : {&island.bodies, &island.arbiters, &island.constraints, &island.motors}) {
      list->clear();
    }
  }
  _count = 0;
}

void IslandFinder::Tie(Pair bodies, List list, int index) {
  const bool hasFirst = _leaders[bodies.first] != none, hasSecond = _leaders[bodies.second] != none;
  if (hasFirst || hasSecond) {
    _members.push_back({hasFirst ? bodies.first : bodies.second, index, list});
  }
  if (hasFirst && hasSecond) {
    const Pair leaders = Pair::Of(Leader(bodies.first), Leader(bodies.second));
    _leaders[leaders.second] = leaders.first;
  }
}

void IslandFinder::Form() {
  for (int body = 0; body < static_cast<int>(_leaders.size()); ++body) {
    if (_leaders[body] == none) continue;
    const int leader = Leader(body);
    // A leader has the lowest index of its set, so this loop meets it first: with bodies 2 and 5
    // tied, 2 opens the island and 5 looks up its number.
    _islandOfBody[body] = leader == body ? static_cast<int>(_count++) : _islandOfBody[leader];
    if (_islands.size() < _count) _islands.emplace_back();
    _islands[_islandOfBody[body]].bodies.push_back(body);
  }
  for (const auto& [body, index, list] : _members) {
    (_islands[_islandOfBody[body]].*list).push_back(index);
  }
}

int IslandFinder::Leader(int body) {
  while (_leaders[body] != body) {
    _leaders[body] = _leaders[_leaders[body]];
    body = _leaders[body];
  }
  return body;
}

}  // namespace tamrik::physics3d
