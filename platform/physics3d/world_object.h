#pragma once

namespace tamrik::physics3d {

class World;

/// What a world can hold: a body, a constraint, a motor or an updateable. Objects are shared-owned,
/// outlive their world if something else holds them, and are in at most one world at a time.
class WorldObject {
 public:
  static constexpr int noId = -1;

  WorldObject() = default;
  WorldObject(const WorldObject&) = delete;
  WorldObject& operator=(const WorldObject&) = delete;
  virtual ~WorldObject() = default;

  /// The world it is in, or null.
  World* Space() const { return _space; }

  /// Its number among the objects of its sort in its world, counted from 0 as they are added, or
  /// `noId`. Snapshots name bodies and constraints by it.
  int Id() const { return _id; }

 private:
  template <class Object>
  friend class Roster;

  World* _space = nullptr;
  int _id = noId;
};

}  // namespace tamrik::physics3d
