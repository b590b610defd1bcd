#pragma once

#include <array>
#include <cstdint>

#include "platform/base/layer_matrix.h"
#include "platform/base/math.h"

/// The engine's float physics: colliders and rigid bodies on scene objects, and the contact and
/// trigger events that they raise. The plane and space are two worlds that never meet; whatever is
/// a template here takes `Vector2` for the one and `Vector3` for the other.
namespace tamrik::contacts {

/// A value outside of what the solver can work with counts as the nearest that it can.
template <class Vector>
struct Settings;

template <>
struct Settings<Vector3> {
  /// The solver has one kind of pass, and makes as many as these two add up to.
  int defaultSolverVelocityIterations = 0;
  int defaultSolverIterations = 0;
  float bounceThreshold = 0;       ///< Slower impacts don't bounce.
  float defaultContactOffset = 0;  ///< A contact lasts until the gap is twice this.
  float sleepThreshold = 0;        ///< Kinetic energy per unit of mass below which a body rests.
  Vector3 gravity{};
  float defaultMaxAngularSpeed = 0;  ///< Degrees a second.
  bool autoSimulation = false;       ///< Cleared, the world stands still.
};

template <>
struct Settings<Vector2> {
  int velocityIterations = 0;
  int positionIterations = 0;
  Vector2 gravity{};
  float maxRotationSpeed = 0;   ///< Degrees a second.
  bool autoSimulation = false;  ///< Cleared, the world stands still.
  float velocityThreshold = 0;  ///< Slower impacts don't bounce.
  float maxTranslationSpeed = 0;
  bool callbacksOnDisable = false;  ///< A collider that stops running ends its contacts aloud.
};

/// What games may change about a world. It outlasts an unload.
template <class Vector>
struct Physics {
  static Settings<Vector> settings;
  static inline LayerMatrix layers;
};

template <>
Settings<Vector2> Physics<Vector2>::settings;
template <>
Settings<Vector3> Physics<Vector3>::settings;

}  // namespace tamrik::contacts
