/*
 * Puts together the shared 2D scenes, steps them and reduces their state to a hash. The helpers
 * return body ids, and callers look the body up when they need to change it. `BuildFairground`
 * combines the helpers with the joint rigs. Its contents and their order are fixed, so that runs
 * can be compared by `HashOf`.
 */
#include "tests/scenes2d/scenes.h"

namespace tamrik::physics2d {

int Add(World& world, Shape shape, Vector2 position, BodyType type, Surface surface) {
  return world.AddBody({type, position, 0, {{std::move(shape), surface}}}).id;
}

int AddBox(World& world, Vector2 position, BodyType type) {
  return Add(world, Shape::MakeBox({1, 1}), position, type, {.friction = 0.6_fx});
}

int AddGround(World& world, Fixed width) {
  return Add(world, Shape::MakeBox({width, 2}), {0, -1}, BodyType::Static, {.friction = 0.6_fx});
}

int AddPyramid(World& world, int rows, Fixed x) {
  int top = none;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < rows - row; ++column) {
      // Centres each row on `x` with boxes 1.125 apart: a row of 4 has the offsets -1.6875,
      // -0.5625, 0.5625 and 1.6875. Vertically, 0.015 is left free under each box. The last box
      // placed is the top one, and without rows the result stays `none`.
      const Fixed offset = (2 * column - (rows - row - 1)) * 0.5625_fx;
      top = AddBox(world, {x + offset, 0.515_fx + row * 1.015_fx});
    }
  }
  return top;
}

void BuildFairground(World& world) {
  AddGround(world);
  AddPyramid(world, 4, -40);

  Add(world, Shape::MakeChain({{-12, 9}, {-9, 3}, {-4, 1}, {0, 1}, {4, 1}, {9, 3}, {12, 9}}), {},
      BodyType::Static);
  Add(world, Shape::MakeEdge({-3, 7}, {1, 6}), {}, BodyType::Static);
  Add(world, Shape::MakeCircle(3), {0, 4}, BodyType::Static, {.isSensor = true});
  const int paddle = Add(world, Shape::MakeBox({4, 0.3_fx}), {0, 3.4_fx}, BodyType::Kinematic);
  world.FindBody(paddle)->SetVelocity({}, 1.5_fx);

  // A bit mask for each layer: bodies of layer 1, the odd ones below, pass through each other.
  world.settings.ignoredLayers[1] = 1 << 1;
  const Shape shapes[] = {Shape::MakeCircle(0.4_fx), Shape::MakeBox({1, 0.6_fx}),
                          Shape::MakePolygon({{0, 1}, {-0.5_fx, 0}, {0.6_fx, 0}})};
  for (int i = 0; i < 24; ++i) {
    // The division by 6 is a whole one and gives the row. Body 13 is a box in column 1 of row 2,
    // at (-2.3, 12).
    Add(world, shapes[i % 3], {i % 6 * 1.7_fx - 4, 9 + i / 6 * 1.5_fx}, BodyType::Dynamic,
        {.restitution = i % 4 * 0.2_fx, .layer = i % 2});
  }
  world.AddBody({.position = {6, 8}, .fixtures = {{shapes[0]}, {shapes[2]}}});

  Body& bullet = *world.FindBody(Add(world, Shape::MakeCircle(0.1_fx, {}, 20), {-30, 40}));
  bullet.isBullet = true;
  // It covers almost 1.8 in a step, many times its radius of 0.1, so it could skip past thin
  // shapes between two steps.
  bullet.SetVelocity({60, -65}, 0);

  Vector2 origin{-80, 50};
  // The origin moves before each build, so the first rig stands at x = -68.
  for (const JointRig& rig : JointRigs()) rig.build(world, origin += {12, 0});
}

void Run(World& world, int steps) {
  for (int step = 0; step < steps; ++step) world.Step(stepSeconds);
}

uint64_t HashOf(const World& world) {
  uint64_t hash = 0xcbf29ce484222325;
  for (const Body& body : world.State().bodies) {
    for (const Fixed value :
         {body.sweep.center.x, body.sweep.center.y, body.sweep.angle, body.linearVelocity.x,
          body.linearVelocity.y, body.angularVelocity, body.sleepTime, Fixed(body.isAwake)}) {
      hash = (hash ^ uint64_t(value.Raw())) * 0x100000001b3;
      // Multiplying carries a difference only towards higher bits, so the upper half is folded
      // back down before the next value.
      hash ^= hash >> 32;
    }
  }
  return hash;
}

}  // namespace tamrik::physics2d
