#include "runtime/simulation/physics/managed_clone.h"

#include <algorithm>
#include <iterator>

#include "platform/base/error.h"
#include "runtime/simulation/physics/components/synced_collider.h"

namespace tamrik {

void WorldManager::ManagedClone::Clone(bool withChecksum) {
  const WorldManager& manager = Manager();
  SaveWorld(withChecksum ? std::optional(manager.GetEncodedChecksum()) : std::nullopt);
  _members = manager._members;
}

void WorldManager::ManagedClone::Restore() {
  WorldManager& manager = Manager();
  if (!_members) throw Error("the world clone has not been filled");
  if (_members == manager._members) return RestoreWorld();

  for (const Member& member : *manager._members) {
    const auto collider = member.collider.lock();
    const auto kept = std::ranges::lower_bound(*_members, member.id, {}, &Member::id);
    const bool stays = kept != _members->end() && kept->collider.lock() == collider;
    if (!stays && IsAlive(collider) && collider->HasBody()) collider->OnLeaving();
  }
  RestoreWorld();

  for (const Member& member : *manager._members) {
    if (const auto collider = member.collider.lock()) collider->_manager = nullptr;
  }
  manager._members = _members;
  for (size_t i = 0; i < _members->size(); ++i) {
    const Member& member = (*_members)[i];
    const auto collider = member.collider.lock();
    if (!collider) continue;
    if (collider->_manager) {
      // It has joined another world since, and its body here comes back without it.
      manager.EditMembers()[i].collider.reset();
    } else {
      collider->_manager = &manager;
      collider->_bodyId = member.id;
    }
  }
}

void WorldManager::ManagedClone::Deserializer(std::string_view text) {
  if (text.empty()) return;
  // What the text leaves out must not default to an empty world.
  if (!_members) Clone(false);
  Load(text);

  // The ids are those of the live world, unless the text had no bodies and the clone's remain.
  auto members = std::make_shared<Members>();
  std::ranges::set_union(*Manager()._members, *_members, std::back_inserter(*members), {},
                         &Member::id, &Member::id);
  std::erase_if(*members, [&](const Member& member) { return !HoldsBody(member.id); });
  _members = std::move(members);
}

WorldManager& WorldManager::ManagedClone::Manager() const {
  if (_manager.expired()) ThrowNoWorld();
  return *_manager.lock();
}

const std::string& WorldManager::ManagedClone::OrEmpty(const std::optional<std::string>& checksum) {
  static const std::string none;
  return checksum ? *checksum : none;
}

}  // namespace tamrik
