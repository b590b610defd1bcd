#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/math.h"

namespace tamrik::contacts {

/// No coordinate, size or speed that reaches a solver is larger; the libraries abort, or never
/// return, on numbers that have lost all their precision.
constexpr float reach = 1e5f;
constexpr int mostIterations = 255;

/// NaN gives the value nearest to 0.
inline float Bounded(float value, float lowest = -reach, float highest = reach) {
  return std::clamp(std::isnan(value) ? 0 : value, lowest, highest);
}

inline Vector3 Bounded(Vector3 value, float lowest = -reach) {
  return {Bounded(value.x, lowest), Bounded(value.y, lowest), Bounded(value.z, lowest)};
}

inline Vector3 NoLongerThan(Vector3 vector, float limit) {
  const float length = glm::length(vector);
  limit = Bounded(limit, 0);
  return length > limit ? vector * (limit / length) : vector;
}

inline Vector3 InSpace(Vector2 vector) { return {vector, 0}; }
inline Vector3 InSpace(Vector3 vector) { return vector; }

struct Pose {
  Vector3 position{};
  Quaternion rotation = noRotation;

  bool operator==(const Pose&) const = default;
};

/// False for NaN too.
inline bool IsWithinReach(const Pose& pose) {
  return Bounded(pose.position) == pose.position &&
         std::abs(glm::dot(pose.rotation, pose.rotation) - 1) < 0.01f;
}

struct Shape {
  int id = 0;
  bool isRound = false;
  Vector3 halfSize{};  ///< Of a round shape, x is the radius.
  Pose pose;           ///< On its body.
  bool isTrigger = false;
  float friction = 0;
  float bounciness = 0;

  bool operator==(const Shape&) const = default;
};

/// What stays the same for the life of a solver's body. Its origin is its centre of mass.
struct BodyPlan {
  float mass = 0;  ///< 0 for one that the solver does not move.
  bool useGravity = false;
  uint32_t layerBit = 0;
  uint32_t ignoredLayers = 0;
  std::vector<Shape> shapes{};

  bool operator==(const BodyPlan&) const = default;
};

struct Motion {
  Pose pose;
  Vector3 velocity{};
  Vector3 angularVelocity{};  ///< Degrees a second.

  bool operator==(const Motion&) const = default;
};

/// Two shapes of different bodies that touch, or overlap if one is a trigger.
struct Touch {
  int first = 0;
  int second = 0;
  Vector3 point{};
  Vector3 normal{};  ///< From the second to the first.
};

/// A physics library, as far as the engine needs one. It follows its world's `Physics::settings`.
class Solver {
 public:
  /// Leaves the solver when it is destroyed, which must be before the solver is.
  class Body {
   public:
    virtual ~Body() = default;
    virtual Motion GetMotion() const = 0;
    virtual void SetMotion(const Motion& motion) = 0;
    virtual void Wake() = 0;
  };

  virtual ~Solver() = default;
  virtual std::unique_ptr<Body> Add(const BodyPlan& plan, const Motion& motion) = 0;
  /// A pair may be listed more than once.
  virtual std::vector<Touch> Step(float seconds) = 0;
};

std::unique_ptr<Solver> MakePlaneSolver();
std::unique_ptr<Solver> MakeSpaceSolver();

}  // namespace tamrik::contacts
