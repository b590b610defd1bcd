#include "platform/contacts/settings.h"

#include "platform/base/error.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik::contacts {

template <>
Settings<Vector3> Physics<Vector3>::settings = {.defaultSolverVelocityIterations = 2,
                                                .defaultSolverIterations = 8,
                                                .bounceThreshold = 1,
                                                .defaultContactOffset = 0.01f,
                                                .sleepThreshold = 0.005f,
                                                .gravity = {0, -9.81f, 0},
                                                .defaultMaxAngularSpeed = 3600,
                                                .autoSimulation = true};

template <>
Settings<Vector2> Physics<Vector2>::settings = {.velocityIterations = 8,
                                                .positionIterations = 3,
                                                .gravity = {0, -9.81f},
                                                .maxRotationSpeed = 3600,
                                                .autoSimulation = true,
                                                .velocityThreshold = 1,
                                                .maxTranslationSpeed = 100,
                                                .callbacksOnDisable = true};

uint32_t LayerMatrix::Bit(int layer) {
  if (layer < 0 || layer >= engine::SceneObject::layerCount)
    throw Error("there is no layer {}", layer);
  return 1u << layer;
}

uint32_t LayerMatrix::IgnoredBy(int layer) const {
  Bit(layer);
  return _ignored[layer];
}

void LayerMatrix::SetIgnored(int first, int second, bool ignored) {
  if (IsIgnored(first, second) == ignored) return;
  _ignored[first] ^= Bit(second);
  if (first != second) _ignored[second] ^= Bit(first);
}

}  // namespace tamrik::contacts
