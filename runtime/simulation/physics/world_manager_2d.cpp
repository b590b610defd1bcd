#include "runtime/simulation/physics/world_manager_2d.h"

#include "platform/physics2d/snapshot/world_clone.h"
#include "runtime/simulation/physics/components/ts_collider_2d.h"
#include "runtime/simulation/physics/contact_report.h"
#include "runtime/simulation/physics/managed_clone.h"

namespace tamrik {

using physics2d::Touch;

namespace {

bool Holds(const std::vector<Touch>& touches, const Touch& touch) {
  return std::ranges::binary_search(touches, touch.Pair(), {}, &Touch::Pair);
}

std::vector<ContactPoint<Space2D>> PointsOf(const Touch& touch,
                                            const physics2d::WorldState& state) {
  std::vector<ContactPoint<Space2D>> points;
  if (touch.contact == physics2d::none) return points;
  const physics2d::Contact& contact = state.contacts[touch.contact];
  const physics2d::Body &a = state.bodies[contact.a.body], &b = state.bodies[contact.b.body];
  for (int i = 0; i < contact.manifold.pointCount; ++i) {
    const physics2d::WorldPoint point =
        contact.manifold.Locate(i, a.transform, state.ConvexOf(contact.a).radius, b.transform,
                                state.ConvexOf(contact.b).radius);
    points.push_back({point.position, a.id == touch.bodyA ? point.normal : -point.normal});
  }
  return points;
}

}  // namespace

class WorldManager2D::Clone2D final : public ManagedClone {
 public:
  using ManagedClone::ManagedClone;

  const std::string& Checksum() const override { return OrEmpty(_saved.checksum); }
  std::string Serializer() const override { return _saved.Serializer(); }

 private:
  physics2d::World& World() const { return static_cast<WorldManager2D&>(Manager()).GetWorld(); }

  void SaveWorld(std::optional<std::string> checksum) override {
    _saved.state = World().State();
    _saved.checksum = std::move(checksum);
  }
  void RestoreWorld() override { World().Restore(_saved.state); }
  void Load(std::string_view text) override { _saved.Deserializer(text, World().State()); }
  bool HoldsBody(int id) const override { return _saved.state.IndexOfBody(id) != physics2d::none; }

  physics2d::WorldClone _saved;
};

std::unique_ptr<WorldClone> WorldManager2D::GetWorldClone() {
  return std::make_unique<Clone2D>(*this);
}

void WorldManager2D::BuildWorld() {
  _world = std::make_unique<physics2d::World>();
  _world->settings.gravity = Space2D::Project(gravity);
  _world->settings.sweepsAllPairs = speculativeContacts;
}

void WorldManager2D::DropWorld() { _world.reset(); }

void WorldManager2D::SetLayersIgnored(int layerA, int layerB, bool ignored) {
  auto& rows = GetWorld().settings.ignoredLayers;
  for (const auto& [row, column] : {std::pair(layerA, layerB), std::pair(layerB, layerA)}) {
    rows[row] = (rows[row] & ~(1u << column)) | uint32_t{ignored} << column;
  }
}

bool WorldManager2D::HoldsBody(int id) const { return _world && _world->FindBody(id); }

std::optional<int> WorldManager2D::AddToWorld(SyncedCollider& collider) {
  if (auto* own = dynamic_cast<TSCollider2D*>(&collider)) return own->AddBodyTo(GetWorld());
  LogError("You have a 3D object but your Physics 3D is disabled.");
  return std::nullopt;
}

void WorldManager2D::RemoveFromWorld(int id) { GetWorld().RemoveBody(id); }

// What touched before the step is part of the world's state, so a restore brings back the events.
void WorldManager2D::StepWorld() {
  using enum SyncedContact;
  physics2d::World& world = GetWorld();
  if (lockedTimeStep <= 0) return;
  const std::vector<Touch> before = world.Touches();
  world.Step(lockedTimeStep);
  const std::vector<Touch> after = world.Touches();

  for (Touch touch : before) {
    touch.contact = physics2d::none;
    if (!Holds(after, touch)) ReportTouch(touch.isSensor ? TriggerExit : CollisionExit, touch);
  }
  for (const Touch& touch : after) {
    if (Holds(before, touch)) {
      ReportTouch(touch.isSensor ? TriggerStay : CollisionStay, touch);
    } else {
      ReportTouch(touch.isSensor ? TriggerEnter : CollisionEnter, touch);
    }
  }
}

void WorldManager2D::ReportTouch(SyncedContact kind, const Touch& touch) {
  Report<TSCollision2D>(kind, touch.bodyA, touch.bodyB,
                        [&] { return PointsOf(touch, _world->State()); });
}

}  // namespace tamrik
