#pragma once

#include "platform/physics2d/world.h"
#include "runtime/simulation/physics/world_manager.h"

namespace tamrik {

class WorldManager2D final : public WorldManager {
 public:
  ~WorldManager2D() override { Dispose(); }

  /// Fails before `Init` and after `Dispose`.
  physics2d::World& GetWorld() const {
    if (!_world) ThrowNoWorld();
    return *_world;
  }

  bool HoldsBody(int id) const override;
  std::unique_ptr<WorldClone> GetWorldClone() override;

 private:
  class Clone2D;

  void BuildWorld() override;
  void DropWorld() override;
  void SetLayersIgnored(int layerA, int layerB, bool ignored) override;
  std::optional<int> AddToWorld(SyncedCollider& collider) override;
  void RemoveFromWorld(int id) override;
  void StepWorld() override;
  uint64_t Hash() const override { return GetWorld().Hash(); }
  void ReportTouch(SyncedContact kind, const physics2d::Touch& touch);

  std::unique_ptr<physics2d::World> _world;
};

}  // namespace tamrik
