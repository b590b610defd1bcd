/*
 * Owns a 3D physics world and supplies the operations that the base manager needs of it, from
 * building and stepping to hashing. Callers reach the world through `GetWorld`, which throws while
 * there is none.
 */
#pragma once

#include "platform/physics3d/world.h"
#include "runtime/simulation/physics/world_manager.h"

namespace tamrik {

class WorldManager3D final : public WorldManager {
 public:
  // Disposed of here because, once this destructor has ended, virtual calls from the base no
  // longer reach these overrides.
  ~WorldManager3D() override { Dispose(); }

  /// Fails before `Init` and after `Dispose`.
  physics3d::World& GetWorld() const {
    if (!_world) ThrowNoWorld();
    return *_world;
  }

  bool HoldsBody(int id) const override;
  std::unique_ptr<WorldClone> GetWorldClone() override;

  /// Whether resting bodies may sleep. Read by `Init`.
  bool sleepEnable = false;

 private:
  class Clone3D;

  void BuildWorld() override;
  void DropWorld() override;
  void SetLayersIgnored(int layerA, int layerB, bool ignored) override;
  std::optional<int> AddToWorld(SyncedCollider& collider) override;
  void RemoveFromWorld(int id) override;
  void ConnectJoints(engine::SceneObject& object) override;
  void StepWorld() override;
  uint64_t Hash() const override { return GetWorld().Hash(); }
  void ReportContact(const physics3d::ContactEvent& event);

  // Shared, so that `DropWorld` gives up only the manager's own hold while a running step keeps
  // the world alive.
  std::shared_ptr<physics3d::World> _world;
};

}  // namespace tamrik
