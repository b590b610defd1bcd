/*
 * Runs a 3D physics world behind the manager interface: builds it from the settings, adds and
 * removes bodies, steps it and passes its contacts on to the scripts. During a step, each contact
 * event goes through `ReportContact`, which names its kind by `KindOf` and supplies its points by
 * `PointsOf`. After the step, hierarchy constraints turn the colliders they carry. Clones reach
 * the world through their manager, so saving, restoring and loading need a built world.
 */
#include "runtime/simulation/physics/world_manager_3d.h"

#include "platform/base/scope_exit.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/physics3d/snapshot/world_json.h"
#include "runtime/simulation/physics/components/ts_collider.h"
#include "runtime/simulation/physics/components/ts_constraint.h"
#include "runtime/simulation/physics/contact_report.h"
#include "runtime/simulation/physics/managed_clone.h"

namespace tamrik {
namespace {

SyncedContact KindOf(const physics3d::ContactEvent& event) {
  using enum SyncedContact;
  // The trigger flag picks the row and the phase's number the column, so the columns must keep the
  // order of `ContactPhase`: a trigger with phase number 2 gives `kinds[1][2]`, `TriggerExit`.
  constexpr SyncedContact kinds[2][3] = {{CollisionEnter, CollisionStay, CollisionExit},
                                         {TriggerEnter, TriggerStay, TriggerExit}};
  return kinds[event.arbiter.isTrigger][static_cast<int>(event.phase)];
}

std::vector<ContactPoint<Space3D>> PointsOf(const physics3d::ContactEvent& event) {
  std::vector<ContactPoint<Space3D>> points;
  // Triggers and ended contacts give an empty list.
  if (event.arbiter.isTrigger || event.phase == physics3d::ContactPhase::Exit) return points;
  for (const physics3d::Contact& contact : event.arbiter.contacts) {
    // Halfway between the two bodies' points: 1 and 3 on an axis give 2. The arbiter has one
    // normal, which its contacts share.
    points.push_back({(contact.point1 + contact.point2) / 2, event.arbiter.normal});
  }
  return points;
}

}  // namespace

class WorldManager3D::Clone3D final : public ManagedClone {
 public:
  using ManagedClone::ManagedClone;

  const std::string& Checksum() const override { return OrEmpty(_saved.checksum); }
  std::string Serializer() const override { return physics3d::Serializer(_saved); }

 private:
  // The cast holds because `GetWorldClone` makes these clones, with its own manager.
  physics3d::World& World() const { return static_cast<WorldManager3D&>(Manager()).GetWorld(); }

  void SaveWorld(std::optional<std::string> checksum) override {
    World().Clone(_saved);
    _saved.checksum = std::move(checksum);
  }
  void RestoreWorld() override { World().Restore(_saved); }
  void Load(std::string_view text) override { physics3d::Deserializer(_saved, text, World()); }
  // Asks the saved bodies, not those now in the world.
  bool HoldsBody(int id) const override { return _saved.bodies.IndexOf(id) >= 0; }

  physics3d::WorldClone _saved;
};

std::unique_ptr<WorldClone> WorldManager3D::GetWorldClone() {
  return std::make_unique<Clone3D>(*this);
}

void WorldManager3D::BuildWorld() {
  _world = std::make_shared<physics3d::World>();
  _world->settings.gravity = gravity;
  _world->settings.speculativeContacts = speculativeContacts;
  _world->settings.allowSleeping = sleepEnable;
}

void WorldManager3D::DropWorld() { _world.reset(); }

void WorldManager3D::SetLayersIgnored(int layerA, int layerB, bool ignored) {
  GetWorld().settings.layers.SetIgnored(layerA, layerB, ignored);
}

// Without a world this is false, where `GetWorld` would throw.
bool WorldManager3D::HoldsBody(int id) const { return _world && _world->Bodies().IndexOf(id) >= 0; }

std::optional<int> WorldManager3D::AddToWorld(SyncedCollider& collider) {
  if (auto* own = dynamic_cast<TSCollider*>(&collider)) return own->AddBodyTo(GetWorld());
  LogError("You have a 2D object but your Physics 2D is disabled.");
  return std::nullopt;
}

// The id must be of a body in the world, since the result of `Find` is dereferenced at once.
void WorldManager3D::RemoveFromWorld(int id) { GetWorld().Remove(*GetWorld().Bodies().Find(id)); }

void WorldManager3D::ConnectJoints(engine::SceneObject& object) {
  for (const auto& part : object.Hierarchy()) {
    for (const auto& constraint : part->GetComponents<TSConstraint>()) {
      // Skipping connected constraints lets the same hierarchy be visited again; one that cannot
      // connect yet is left as it is.
      if (!constraint->IsConnected() && constraint->CanConnect()) constraint->Connect();
    }
  }
}

void WorldManager3D::StepWorld() {
  // Scripts can reach the world through a body, and may have it outlive this manager.
  const auto world = Shared(GetWorld());
  const Callback<void(const physics3d::ContactEvent&)> report(
      [this](const physics3d::ContactEvent& event) { ReportContact(event); });
  world->contactReported.Add(report);
  // Runs when the step throws, too. The listener captures `this`, so it must not stay on a world
  // that outlives the manager.
  const ScopeExit stopListening([&] { world->contactReported.Remove(report); });

  world->TimeStep()->stepDuration = lockedTimeStep;
  world->Step();
  // A callback may have dropped or replaced the world during the step; the constraints of the old
  // one no longer concern this manager.
  if (world != _world) return;

  for (const auto& constraint : world->Constraints()) {
    if (!std::holds_alternative<physics3d::Hierarchy>(constraint->State())) continue;
    // Body 1 leads and body 2 is carried; a carried body without a collider here is passed over.
    if (const auto carried = ColliderOf(constraint->Body2()->Id())) {
      static_cast<TSCollider&>(*carried).TurnWith(*constraint->Body1());
    }
  }
}

void WorldManager3D::ReportContact(const physics3d::ContactEvent& event) {
  // Drops events whose bodies are no longer both in this manager's world.
  if (event.body1->Space() != _world.get() || event.body2->Space() != _world.get()) return;
  Report<TSCollision>(KindOf(event), event.body1->Id(), event.body2->Id(),
                      [&] { return PointsOf(event); });
}

}  // namespace tamrik
