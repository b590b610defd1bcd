#pragma once

#include "platform/contacts/settings.h"

namespace tamrik {

/// The settings of one of the engine's two physics worlds. All zero until they are captured.
template <class Vector>
struct PhysicsRecord : contacts::Settings<Vector> {
  void Init() { static_cast<contacts::Settings<Vector>&>(*this) = World::settings; }

  /// The layer matrix is not captured: afterwards every layer collides with every layer.
  void Restore() const {
    World::settings = *this;
    World::layers = {};
  }

 private:
  using World = contacts::Physics<Vector>;
};

using PhysicConfig = PhysicsRecord<Vector3>;
using Physic2DConfig = PhysicsRecord<Vector2>;

/// Records nothing.
struct AudioConfig {
  /// Restarts the sound output as it is configured now.
  void Init();
  void Restore() const {}
};

/// The engine's global settings as a launch found them, so that one game's changes reach neither
/// the host nor the next game.
class EngineConfig {
 public:
  /// Neither touches `audioConfig`.
  void Init();
  void Restore();

  PhysicConfig physicConfig;
  Physic2DConfig physic2DConfig;
  AudioConfig audioConfig;
  int qualityLevel = 0;
};

}  // namespace tamrik
