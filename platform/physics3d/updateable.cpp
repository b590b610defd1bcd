/*
 * Keeps the link between updateables and their managers two-way, and calls the updateables from a
 * copy of the roster.
 */
#include "platform/physics3d/updateable.h"

#include <utility>

namespace tamrik::physics3d {

void Updateable::SetIsUpdatedSequentially(bool sequentially) {
  if (std::exchange(isUpdatedSequentially, sequentially) == sequentially) return;
  for (UpdateableManager* manager : managers) manager->SequentialUpdatingStateChanged(*this);
}

// Removing them one by one takes this manager out of their lists, as an updateable may outlive it.
UpdateableManager::~UpdateableManager() {
  while (_updateables.Size() > 0) Remove(*_updateables[_updateables.Size() - 1]);
}

void UpdateableManager::Add(std::shared_ptr<Updateable> updateable, World& world) {
  _updateables.Add(updateable, world);
  updateable->managers.push_back(this);
}

std::shared_ptr<Updateable> UpdateableManager::Remove(Updateable& updateable) {
  std::erase(updateable.managers, this);
  return _updateables.Remove(updateable);
}

void UpdateableManager::Update() {
  // The copy keeps the loop valid while updateables add or remove others, and the lookup skips one
  // that was removed earlier in the same pass.
  for (const auto& updateable : Roster(_updateables)) {
    const bool stillHere = _updateables.Find(updateable->Id()) == updateable;
    if (stillHere && updateable->IsUpdating) updateable->UpdateAtEndOfFrame();
  }
}

}  // namespace tamrik::physics3d
