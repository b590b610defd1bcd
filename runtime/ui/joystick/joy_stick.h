#pragma once

#include "platform/engine/scene/scene_object.h"
#include "runtime/ui/joystick/joy_stick_touch.h"

namespace tamrik {

/// Keeps the main camera at an offset from the player.
class JoyStick final : public engine::Component {
 public:
  // These two are for the game's scripts.
  float speed = 5;
  Ref<JoyStickTouch> joyStick;

  Ref<engine::SceneObject> player;
  Vector3 offset{};

 private:
  void Update() override {
    const auto camera = engine::Camera::Main();
    if (!player || !camera) return;
    camera->GetTransform().SetPosition(player->GetTransform().Position() + offset);
  }
};

}  // namespace tamrik
