#pragma once

#include "runtime/simulation/physics/world_manager.h"

namespace tamrik {

/// What the clones of both worlds share: beside the world's state, they remember which collider
/// each body belonged to.
class WorldManager::ManagedClone : public WorldClone {
 public:
  explicit ManagedClone(WorldManager& manager) : _manager(manager.weak_from_this()) {}

  void Clone(bool withChecksum) final;
  void Restore() final;
  void Deserializer(std::string_view text) final;

 protected:
  /// Fails if it is gone.
  WorldManager& Manager() const;

  static const std::string& OrEmpty(const std::optional<std::string>& checksum);

 private:
  virtual void SaveWorld(std::optional<std::string> checksum) = 0;
  virtual void RestoreWorld() = 0;
  virtual void Load(std::string_view text) = 0;
  virtual bool HoldsBody(int id) const = 0;

  std::weak_ptr<WorldManager> _manager;
  /// Null until the clone has been filled.
  std::shared_ptr<Members> _members;
};

}  // namespace tamrik
