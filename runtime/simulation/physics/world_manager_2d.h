#pragma once

#include "platform/physics2d/world.h"
#include "runtime/simulation/physics/world_manager.h"

namespace tamrik {

class TSJoint2D;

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

  // Joint components and their joints: a restore takes back which component each joint is of.

  /// Null unless the joint under that key is the component's.
  const physics2d::Joint* FindJoint(physics2d::JointKey key, const TSJoint2D& owner) const;
  /// The same, waking its bodies.
  physics2d::Joint* EditJoint(physics2d::JointKey key, const TSJoint2D& owner);
  /// The joint that was just added under that key is the component's.
  void Link(physics2d::JointKey key, TSJoint2D& owner);
  void RemoveJoint(physics2d::JointKey key, const TSJoint2D& owner);

 private:
  class Clone2D;

  struct JointMember {
    physics2d::JointKey key;
    /// Compared by address while `joint` lives.
    const TSJoint2D* owner;
    std::weak_ptr<TSJoint2D> joint;

    bool Is(physics2d::JointKey other, const TSJoint2D& component) const {
      return key == other && owner == &component && !joint.expired();
    }
  };
  /// In the order of the keys. Clones share it until it changes.
  using JointMembers = std::vector<JointMember>;

  void ConnectJoints(engine::SceneObject& object) override;
  void Wait(const std::shared_ptr<TSJoint2D>& joint);
  /// Makes each waiting joint whose bodies are there. Fails with the first that cannot be made,
  /// once the others are made.
  void ConnectWaiting();
  JointMembers& EditJointMembers();
  const JointMember* FindMember(physics2d::JointKey key, const TSJoint2D& owner) const;

  void BuildWorld() override;
  void DropWorld() override;
  void SetLayersIgnored(int layerA, int layerB, bool ignored) override;
  std::optional<int> AddToWorld(SyncedCollider& collider) override;
  void RemoveFromWorld(int id) override;
  void StepWorld() override;
  uint64_t Hash() const override { return GetWorld().Hash(); }
  void ReportTouch(SyncedContact kind, const physics2d::Touch& touch);

  std::unique_ptr<physics2d::World> _world;
  std::shared_ptr<JointMembers> _joints = std::make_shared<JointMembers>();
  /// Joint components of the objects added, in the order they were found, until they are made.
  std::vector<std::weak_ptr<TSJoint2D>> _waiting;
};

}  // namespace tamrik
