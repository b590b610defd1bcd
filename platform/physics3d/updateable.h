#pragma once

#include <vector>

#include "platform/physics3d/roster.h"

namespace tamrik::physics3d {

class UpdateableManager;

/// Game logic that lives in a world and is called as the world runs.
class Updateable : public WorldObject {
 public:
  /// Whether the world calls `UpdateAtEndOfFrame`.
  bool IsUpdating = true;

  /// Whether it must be updated on one thread with the others.
  bool IsUpdatedSequentially() const { return isUpdatedSequentially; }
  void SetIsUpdatedSequentially(bool sequentially);

  /// The managers that hold it.
  const std::vector<UpdateableManager*>& Managers() const { return managers; }

  virtual void OnAdditionToSpace(World& /*newSpace*/) {}
  virtual void OnRemovalFromSpace(World& /*oldSpace*/) {}

  /// At the end of each step, once the bodies have their new poses.
  virtual void UpdateAtEndOfFrame() {}

 private:
  friend class UpdateableManager;

  std::vector<UpdateableManager*> managers;
  bool isUpdatedSequentially = true;
};

/// Holds the updateables of a world and calls them in the order they were added.
class UpdateableManager {
 public:
  UpdateableManager() = default;
  UpdateableManager(const UpdateableManager&) = delete;
  UpdateableManager& operator=(const UpdateableManager&) = delete;
  virtual ~UpdateableManager();

  void Add(std::shared_ptr<Updateable> updateable, World& world);
  std::shared_ptr<Updateable> Remove(Updateable& updateable);

  /// An updateable may add and remove others meanwhile; those it adds are called from the next
  /// time.
  void Update();

  /// This manager calls everything on the stepping thread, so it has nothing to rearrange.
  virtual void SequentialUpdatingStateChanged(Updateable&) {}

 private:
  Roster<Updateable> _updateables;
};

}  // namespace tamrik::physics3d
