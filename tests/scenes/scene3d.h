#pragma once

#include <memory>
#include <vector>

#include "platform/physics3d/world.h"

namespace tamrik::physics3d {

/// A world with a gravity of 10 and steps of 0.02 s, and short ways to fill it.
class Scene {
 public:
  Scene();

  World world;

  std::shared_ptr<Body> Add(const Shape& shape, const Vector3& position, Fixed mass = 1);
  std::shared_ptr<Body> AddCube(const Vector3& position, Fixed mass = 1);
  std::shared_ptr<Body> AddStatic(const Shape& shape, const Vector3& position);

  /// Its top is at height 0.
  std::shared_ptr<Body> AddGround();

  template <class Kind, class... Placement>
  auto Join(std::shared_ptr<Body> first, std::shared_ptr<Body> second,
            const Placement&... placement) {
    const auto constraint = std::make_shared<ConstraintOf<Kind>>(first, second, placement...);
    world.Add(constraint);
    return constraint;
  }

  /// A square of stacks of cubes on the ground. Returns the top cube of each.
  std::vector<std::shared_ptr<Body>> AddStacks(int stacks, int height);

  /// 100 bodies of every shape and kind: a heap that falls into a trigger and is stirred, a stack
  /// that falls asleep, and a constraint of each kind.
  void AddMedley();

  void Advance(int steps);
};

/// Where `AddStacks` puts a cube. Each is a little off its stack's axis, as real ones would be.
Vector3 PlaceInStacks(int stacks, int stack, int level);

/// The hash of the medley after 1,000 steps.
uint64_t MedleyHash();

}  // namespace tamrik::physics3d
