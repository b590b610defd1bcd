#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "platform/base/event.h"
#include "platform/fixed/vector3.h"
#include "runtime/simulation/physics/stepped_world.h"
#include "runtime/simulation/physics/synced_contact_listener.h"

namespace tamrik {

namespace engine {
class SceneObject;
}
class SyncedCollider;

/// A 2D or 3D fixed-point physics world, joined to the scene objects whose colliders are its
/// bodies. Both launchers work through this. Shared-owned; main thread only.
class WorldManager : public SteppedWorld, public std::enable_shared_from_this<WorldManager> {
 public:
  /// Builds an empty world from the settings below, and points the checksum extractor at it.
  void Init();

  /// Drops the world, without removal notices. Using it afterwards is an error.
  void Dispose();

  /// Adds a body for every collider in the object and its children that has none in the world,
  /// and then makes the joints and constraints that were waiting for those bodies.
  void AddBodies(engine::SceneObject& object);

  /// Removes the bodies of the object's own colliders. Safe while contacts are being delivered.
  void RemoveOwnBodies(engine::SceneObject& object);
  void RemoveBody(SyncedCollider& collider);

  virtual bool HoldsBody(int id) const = 0;

  /// The collider whose body has that id; null if there is none or it is destroyed.
  std::shared_ptr<SyncedCollider> ColliderOf(int id) const;

  /// A contact listener may do anything to the world but step it.
  void CheckNotStepping() const;
  void UpdateStep() final;
  std::string GetEncodedChecksum() const final;

  /// Seconds.
  fixed::Fixed lockedTimeStep;

  /// Read by `Init`. A 2D world has no use for z.
  fixed::Vector3 gravity;
  bool speculativeContacts = false;

  /// Raised with the scene object of each body that is removed.
  Event<engine::SceneObject&> bodyRemoved;

  /// Raised each time a contact has been delivered to an object.
  Event<> contactDelivered;

 protected:
  class ManagedClone;

  virtual void BuildWorld() = 0;
  virtual void DropWorld() = 0;
  virtual void SetLayersIgnored(int layerA, int layerB, bool ignored) = 0;

  /// Gives the id of the new body; nothing, after logging why, for a collider of the other world.
  virtual std::optional<int> AddToWorld(SyncedCollider& collider) = 0;
  virtual void RemoveFromWorld(int id) = 0;

  /// Makes the joints of the object and its children whose bodies are all in the world by now.
  virtual void ConnectJoints(engine::SceneObject& /*object*/) {}

  /// Calls `Report` for each contact of the step.
  virtual void StepWorld() = 0;
  virtual uint64_t Hash() const = 0;

  /// Queues a contact for delivery after the step. `findPoints()` gives its points, with normals
  /// from the first body to the second. Defined in contact_report.h.
  template <class Record, class FindPoints>
  void Report(SyncedContact kind, int firstId, int secondId, FindPoints findPoints);

  [[noreturn]] static void ThrowNoWorld();

 private:
  struct Member {
    int id;
    std::weak_ptr<SyncedCollider> collider;
  };
  /// In the order of the ids. Clones share it until it changes.
  using Members = std::vector<Member>;

  struct Delivery {
    std::shared_ptr<SyncedCollider> to;
    /// Null where nobody listens.
    std::variant<std::shared_ptr<TSCollision>, std::shared_ptr<TSCollision2D>> record{};
  };
  struct QueuedContact {
    SyncedContact kind;
    Delivery sides[2];
  };

  Members& EditMembers();
  void Forget(SyncedCollider& collider);
  void ReadLayerMatrix();
  void Deliver(const QueuedContact& contact);

  std::shared_ptr<Members> _members = std::make_shared<Members>();
  std::vector<QueuedContact> _contacts;
  bool _isStepping = false;
};

}  // namespace tamrik
