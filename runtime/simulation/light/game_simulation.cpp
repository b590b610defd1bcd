/*
 * Sets up and steps the deterministic worlds, and turns keyboard input into a direction that peers
 * can share. Each world starts with its own gravity, material blending and step time. Input passes
 * through the camera's floats once, on the machine where it is made, and leaves as raw fixed-point
 * integers.
 */
#include "runtime/simulation/light/game_simulation.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/input.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/transform.h"
#include "runtime/simulation/numbers/conversions.h"

namespace tamrik {
namespace {

using namespace fixed::literals;
using physics3d::Material;

/// The slicker surface decides the friction, and the bouncier one the bounce.
void BlendMaterials(const Material& first, const Material& second, Material& contact) {
  // Frictions of 0.2 and 0.6 give 0.2, while bounces of 0.2 and 0.6 give 0.6. Neither depends on
  // which body comes first.
  contact.kineticFriction = Min(first.kineticFriction, second.kineticFriction);
  contact.staticFriction = Min(first.staticFriction, second.staticFriction);
  contact.bounciness = Max(first.bounciness, second.bounciness);
}

}  // namespace

void GameSimulation::NewSimulation() {
  // The worlds are replaced, not emptied: whoever still holds the old pointer keeps the old world,
  // with its bodies and tick.
  OnlineSimulation = std::make_shared<GameSimulation>();
  OfflineSimulation = std::make_shared<GameSimulation>();
}

GameSimulation& GameSimulation::Online() {
  if (!OnlineSimulation) throw Error("there is no online simulation: call NewSimulation first");
  return *OnlineSimulation;
}

std::tuple<int64_t, int64_t> GameSimulation::GetInput() {
  // Truncation lets only whole axis values count: 0.7 becomes 0, and −1 stays −1.
  return GetCameraDirInput(std::trunc(engine::Input::GetAxis("Horizontal")),
                           std::trunc(engine::Input::GetAxis("Vertical")));
}

std::tuple<int64_t, int64_t> GameSimulation::GetCameraDirInput(float inputX, float inputY) {
  const auto camera = engine::Camera::Main();
  if (!camera) return {0, 0};
  // Only the turn about the vertical axis is used, so a camera that looks down does not shorten
  // the direction.
  const Quaternion yaw = FromEulerAngles({0, camera->GetTransform().EulerAngles().y, 0});
  const fixed::Vector3 direction = ToFixed(yaw * Vector3(inputX, 0, inputY));
  return {direction.x.Raw(), direction.z.Raw()};
}

GameSimulation::GameSimulation() {
  _world->settings.gravity = {0, -19.62_fx, 0};
  _world->settings.materialBlender = &BlendMaterials;
  SetUpdateTime(0.05_fx);
}

void GameSimulation::SetUpdateTime(fixed::Fixed time) {
  // The step is kept here and in the world's settings, and both must change together.
  // `CurrentTime` multiplies all ticks by the present step: at tick 100, going from 0.05 to 0.1
  // moves it from about 5 s to about 10 s.
  _stepTime = time;
  _world->SetTimeStep(std::make_shared<physics3d::TimeStepSettings>(
      physics3d::TimeStepSettings{.stepDuration = time}));
}

void GameSimulation::Update() {
  _world->Step();
  // Counted after the step, so code that runs during the step still reads the old tick. The sum is
  // made in 64 bits because overflow of a signed 32-bit integer is undefined; past 2147483647 the
  // tick wraps to −2147483648.
  CurrentTick = static_cast<int32_t>(int64_t{CurrentTick} + 1);
}

}  // namespace tamrik
