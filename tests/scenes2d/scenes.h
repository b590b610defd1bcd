#pragma once

#include <cstdint>
#include <functional>

#include "platform/physics2d/world.h"

// The 2D scenes that tests, benchmarks and the pinned hash share. They give body ids.
namespace tamrik::physics2d {

constexpr Fixed stepSeconds = 0.02_fx;

int Add(World& world, Shape shape, Vector2 position, BodyType type = BodyType::Dynamic,
        Surface surface = {});
int AddBox(World& world, Vector2 position, BodyType type = BodyType::Dynamic);

/// Its top is at y = 0.
int AddGround(World& world, Fixed width = 200);

/// Of unit boxes, on the ground. Gives the top one.
int AddPyramid(World& world, int rows, Fixed x = 0);

/// One joint under a load that would break its rule at once.
struct JointRig {
  const char* name;
  /// Builds the rig around `origin`, and gives a measure of how far it is from the joint's rule.
  std::function<Fixed()> (*build)(World& world, Vector2 origin);
  Fixed tolerance;
};

/// At least one for each kind of joint.
std::span<const JointRig> JointRigs();

/// Every shape and joint kind, with piles that fall asleep, sensors, layers, a bullet and a
/// kinematic paddle.
void BuildFairground(World& world);

void Run(World& world, int steps);

/// Of every body's pose, velocity and sleep.
uint64_t HashOf(const World& world);

}  // namespace tamrik::physics2d
