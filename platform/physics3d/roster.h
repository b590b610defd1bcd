#pragma once

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "platform/base/error.h"
#include "platform/physics3d/world_object.h"

namespace tamrik::physics3d {

/// The objects of one sort that a world holds, in the order of their ids. A copy remembers who was
/// there under which id.
template <class Object>
class Roster {
 public:
  static constexpr int absent = -1;

  int Size() const { return static_cast<int>(_objects.size()); }
  auto begin() const { return _objects.begin(); }
  auto end() const { return _objects.end(); }
  const std::shared_ptr<Object>& operator[](int index) const { return _objects[index]; }
  int IdAt(int index) const { return _ids[index]; }

  /// How many ids have been given out.
  int InstanceCount() const { return _instanceCount; }

  /// Or `absent`.
  int IndexOf(int id) const {
    // Until something is removed, an id is its own index.
    if (id >= 0 && id < Size() && _ids[id] == id) return id;
    const auto found = std::lower_bound(_ids.begin(), _ids.end(), id);
    return found != _ids.end() && *found == id ? static_cast<int>(found - _ids.begin()) : absent;
  }

  /// Or null.
  std::shared_ptr<Object> Find(int id) const {
    const int index = IndexOf(id);
    return index == absent ? nullptr : _objects[index];
  }

  void Add(std::shared_ptr<Object> object, World& world) {
    if (_instanceCount == INT_MAX) throw Error("the world has run out of ids");
    Enrol(*object, &world, _instanceCount);
    _ids.push_back(_instanceCount++);
    _objects.push_back(std::move(object));
  }

  /// `member` must be here. Hands over the roster's share in it.
  std::shared_ptr<Object> Remove(const WorldObject& member) {
    const int index = IndexOf(member.Id());
    auto object = std::move(_objects[index]);
    Enrol(*object, nullptr, WorldObject::noId);
    _ids.erase(_ids.begin() + index);
    _objects.erase(_objects.begin() + index);
    return object;
  }

  /// Tells every object that it is in `world` under its id here, or with null that it is in none.
  void Claim(World* world) const {
    for (int index = 0; index < Size(); ++index) {
      Enrol(*_objects[index], world, world ? _ids[index] : WorldObject::noId);
    }
  }

  /// The roster of a world that holds only the objects with these ids, which are all here and in
  /// ascending order, and has given out `instanceCount`.
  Roster Subset(const std::vector<int>& ids, int instanceCount) const {
    Roster subset;
    subset._ids = ids;
    subset._instanceCount = instanceCount;
    for (const int id : ids) subset._objects.push_back(Find(id));
    return subset;
  }

 private:
  static void Enrol(WorldObject& object, World* world, int id) {
    object._space = world;
    object._id = id;
  }

  std::vector<int> _ids;
  std::vector<std::shared_ptr<Object>> _objects;
  int _instanceCount = 0;
};

}  // namespace tamrik::physics3d
