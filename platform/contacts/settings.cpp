/*
 * Gives both worlds their starting settings, which scripts then change in place.
 */
#include "platform/contacts/settings.h"

#include "platform/engine/scene/scene_object.h"

namespace tamrik::contacts {

// The matrix and the scene each define their own number of layers; the build stops if they come to
// differ.
static_assert(LayerMatrix::layerCount == engine::SceneObject::layerCount);

// The initializers must follow the order of the struct's members. One left out would keep the
// header's zero or false, and without `autoSimulation` the world would stand still.
template <>
Settings<Vector3> Physics<Vector3>::settings = {.defaultSolverVelocityIterations = 2,
                                                .defaultSolverIterations = 8,
                                                .bounceThreshold = 1,
                                                .defaultContactOffset = 0.01f,
                                                .sleepThreshold = 0.005f,
                                                .gravity = {0, -9.81f, 0},
                                                .defaultMaxAngularSpeed = 3600,
                                                .autoSimulation = true};

// 3600 degrees a second is ten full turns, and the plane's solver enforces both speed limits at
// the start of each step.
template <>
Settings<Vector2> Physics<Vector2>::settings = {.velocityIterations = 8,
                                                .positionIterations = 3,
                                                .gravity = {0, -9.81f},
                                                .maxRotationSpeed = 3600,
                                                .autoSimulation = true,
                                                .velocityThreshold = 1,
                                                .maxTranslationSpeed = 100,
                                                .callbacksOnDisable = true};

}  // namespace tamrik::contacts
