/*
 * Keeps one current physics world in a static pointer, which is filled from a configuration or
 * with fixed test settings and emptied on disposal. The test path also sets the time step and
 * builds the world, so its manager is initialised before it becomes the current one.
 */
#include "runtime/simulation/physics/physics_manager.h"

#include "platform/base/error.h"
#include "runtime/simulation/physics/world_manager_2d.h"
#include "runtime/simulation/physics/world_manager_3d.h"

namespace tamrik {
namespace {

void InitTest(std::shared_ptr<WorldManager> manager) {
  manager->gravity = {0, -10, 0};
  manager->lockedTimeStep = fixed::Fixed::FromFloat(0.02f);
  manager->Init();
  PhysicsManager::instance = std::move(manager);
}

}  // namespace

std::shared_ptr<WorldManager> PhysicsManager::New(const LockstepConfig& config) {
  // 3D wins when both flags are set. With neither, `instance` is left alone and the previous
  // manager, or null, is returned.
  if (config.physics3DEnabled) {
    const auto manager = std::make_shared<WorldManager3D>();
    manager->gravity = config.gravity3D;
    manager->speculativeContacts = config.speculativeContacts3D;
    manager->sleepEnable = config.sleepEnable;
    instance = manager;
  } else if (config.physics2DEnabled) {
    instance = std::make_shared<WorldManager2D>();
    instance->gravity = {config.gravity2D.x, config.gravity2D.y, 0};
    instance->speculativeContacts = config.speculativeContacts2D;
  }
  return instance;
}

void PhysicsManager::Destory() {
  // The pointer is emptied first, so whatever runs during the disposal finds no current world.
  if (const auto manager = std::exchange(instance, nullptr)) manager->Dispose();
}

void PhysicsManager::InitTest3D() { InitTest(std::make_shared<WorldManager3D>()); }
void PhysicsManager::InitTest2D() { InitTest(std::make_shared<WorldManager2D>()); }

std::shared_ptr<WorldManager> PhysicsManager::Current() {
  if (!instance) throw Error("there is no physics world");
  return instance;
}

}  // namespace tamrik
