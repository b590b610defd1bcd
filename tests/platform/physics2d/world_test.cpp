/*
 * Drives the 2D world through small scenes and compares the outcome with values worked out by
 * hand. A test adds bodies or joints, sets velocities, runs a number of fixed steps and reads
 * positions, touches or joints back from the world. The expected numbers follow from steps of 0.02
 * s and a gravity of 10. The last two tests need no world: they check which points and sizes the
 * shape factories refuse and the mass data they compute.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "tests/scenes2d/scenes.h"

namespace tamrik::physics2d {
namespace {

class World2D : public testing::Test {
 protected:
  // The result of FindBody is dereferenced unchecked, so `id` must belong to a body that is still
  // in the world.
  Body& Get(int id) { return *world.FindBody(id); }
  double X(int id) { return Get(id).transform.position.x.ToDouble(); }
  double Y(int id) { return Get(id).transform.position.y.ToDouble(); }
  // The qualifier is needed: inside the class a plain Run would find this member, which hides the
  // free function.
  void Run(int steps) { physics2d::Run(world, steps); }

  World world;
};

TEST_F(World2D, APyramidOfTwentyRowsStandsSleepsAndFallsWhenItsGroundGoes) {
  const int ground = AddGround(world);
  const int top = AddPyramid(world, 20);
  Run(300);
  EXPECT_NEAR(X(top), 0, 0.05);
  EXPECT_NEAR(Y(top), 19.8, 0.1);
  for (const Body& body : world.State().bodies) ASSERT_FALSE(body.isAwake);

  // The bodies have to be asleep by now, as the fall then also shows that losing the ground wakes
  // them. In 50 steps, or 1 s, free fall covers 5 units, from 19.8 to about 14.8.
  world.RemoveBody(ground);
  Run(50);
  EXPECT_LT(Y(top), 16);
}

TEST(Sweeps2D, NothingFastPassesThroughAThinWall) {
  const Shape bullets[] = {Shape::MakeCircle(0.05_fx), Shape::MakeBox({0.1_fx, 0.1_fx}),
                           Shape::MakeBox({1.5_fx, 0.05_fx})};
  const std::pair<Shape, BodyType> walls[] = {
      {Shape::MakeEdge({0, -500}, {0, 500}), BodyType::Static},
      {Shape::MakeBox({0.02_fx, 1000}), BodyType::Kinematic},
      {Shape::MakeBox({0.02_fx, 1000}, {}, 1000), BodyType::Dynamic}};
  for (const Shape& shape : bullets) {
    for (const auto& [wallShape, wallType] : walls) {
      // One step covers 0.6, 3.4 or 18 units. At 900 an unswept shot jumps from -7.5 to 10.5 and
      // never overlaps the wall. At 170 it comes to -0.7, where the box of length 1.5 already
      // reaches the wall, so the slower unswept shots have no certain outcome.
      for (const int speed : {30, 170, 900}) {
        for (const bool isSwept : {true, false}) {
          World world;
          world.settings.gravity = {};
          const int wall = Add(world, wallShape, {}, wallType);
          Body& bullet = *world.FindBody(Add(world, shape, {-7.5_fx, 0}));
          bullet.SetVelocity({speed, speed / 10}, isSwept ? 25 : 0);
          bullet.isBullet = wallType == BodyType::Dynamic;
          bullet.ignoresSweeps = !isSwept;
          physics2d::Run(world, 20);
          // Measured against the wall's present centre, since a dynamic wall can be pushed along
          // by the hit.
          const bool passed = bullet.sweep.center.x > world.FindBody(wall)->sweep.center.x;
          // Unswept, the same shot shows that the wall is thin enough to matter.
          if (isSwept || speed == 900) {
            EXPECT_EQ(passed, !isSwept) << &shape - bullets << " " << int(wallType) << " " << speed;
          }
        }
      }
    }
  }
}

TEST(Joints2D, EachKindKeepsItsConstraintUnderLoad) {
  std::set<size_t> kinds;
  for (const JointRig& rig : JointRigs()) {
    World world;
    const auto error = rig.build(world, {7, 3});
    physics2d::Run(world, 100);
    // The first 100 steps let the rig settle; after them the largest error of any step counts, not
    // just the last one.
    Fixed worst;
    for (int step = 0; step < 200; ++step) {
      world.Step(stepSeconds);
      worst = Max(worst, Abs(error()));
    }
    EXPECT_LE(worst.ToDouble(), rig.tolerance.ToDouble()) << rig.name;
    for (const Joint& joint : world.State().joints) kinds.insert(joint.kind.index());
  }
  // A kind of joint that no rig covers makes this fail, so a new alternative in the variant needs
  // a rig of its own.
  EXPECT_EQ(kinds.size(), std::variant_size_v<Joint::Kind>);
}

TEST_F(World2D, JointsBreakAboveTheirBreakpointAndGoWithWhatTheyNeed) {
  const int held = AddBox(world, {0, 0}), dropped = AddBox(world, {5, 0});
  const auto hang = [&](int id, Fixed breakpoint) {
    // Hinged at its own centre of mass, the box puts its weight on the joint without swinging.
    const auto hinge = RevoluteJoint::Between({}, Get(id), Get(id).sweep.center);
    return world.AddJoint({.bodyB = id, .kind = hinge, .breakpoint = breakpoint});
  };
  // The load of a hanging box lies between the two breakpoints, so only the second joint gives
  // way. Its box then falls for up to 1 s, which is nearly 5 units.
  const JointKey strong = hang(held, 11), weak = hang(dropped, 9);
  const JointKey gear = world.AddGear(strong, weak, 1);
  EXPECT_THROW(world.AddGear(strong, gear, 1), Error);
  Run(50);
  EXPECT_NEAR(Y(held), 0, 0.001);
  EXPECT_LT(Y(dropped), -4);

  // A gear depends on both of its joints and a joint on its body. Removing `weak` must therefore
  // take the gear along, and removing `held` must take `strong`, which leaves no joints.
  world.RemoveJoint(weak);
  EXPECT_FALSE(world.FindJoint(gear));
  world.RemoveBody(held);
  EXPECT_TRUE(world.State().joints.empty());
}

TEST_F(World2D, FrictionAndRestitutionMatchTheirClosedForms) {
  AddGround(world);
  const int slider = AddBox(world, {-50, 0.515_fx});
  Get(slider).SetVelocity({6, 0}, 0);
  const int ball = Add(world, Shape::MakeCircle(0.5_fx), {0, 5.5_fx}, BodyType::Dynamic,
                       {.restitution = 0.8_fx});
  // The ball falls 5 units in 1 s, or 50 steps, so these steps take it past the bounce. Otherwise
  // its starting height would count as the highest.
  Run(55);
  double highest = 0;
  for (int step = 0; step < 70; ++step) {
    Run(1);
    highest = std::max(highest, Y(ball));
  }
  // The slider stops after v^2 / (2 * friction * g) = 36 / 12 = 3 units. The ball rises to
  // restitution^2 times its drop, 0.64 * 5 = 3.2.
  EXPECT_NEAR(X(slider) + 50, 6.0 * 6 / (2 * 0.6 * 10), 0.1);
  EXPECT_NEAR(highest - 0.5, 0.8 * 0.8 * 5, 0.2);
}

TEST_F(World2D, BodiesSlideOverTheJoinsOfAChain) {
  std::vector<Vector2> points;
  for (int x = -5; x <= 30; ++x) points.push_back({x, 0});
  Add(world, Shape::MakeChain(points), {}, BodyType::Static, {.friction = 0});
  const int box = AddBox(world, {0, 0.51_fx});
  const int ball = Add(world, Shape::MakeCircle(0.5_fx), {-3, 0.5_fx});
  // In 4 s at speed 5 both travel 20 units without friction, over a join at every unit. Catching
  // on one would cost speed and show in the final position. The box starts ahead, so the ball
  // doesn't run into it.
  for (const int id : {box, ball}) Get(id).SetVelocity({5, 0}, 0);
  Run(200);
  EXPECT_NEAR(X(box), 20, 0.01);
  EXPECT_NEAR(X(ball), 17, 0.01);
}

TEST_F(World2D, SensorsNoticeAndIgnoredLayersAndDisabledBodiesPassThrough) {
  // The ignored pair is entered in both directions: layer 0 ignores layer 3 and layer 3 ignores
  // layer 0.
  world.settings.ignoredLayers[0] = 1 << 3;
  world.settings.ignoredLayers[3] = 1 << 0;
  const int ground = AddGround(world);
  const int sensor =
      Add(world, Shape::MakeBox({2, 4}), {0, 2}, BodyType::Static, {.isSensor = true});
  const int box = AddBox(world, {0, 6});
  const int ghost = Add(world, Shape::MakeCircle(1), {9, 2}, BodyType::Dynamic, {.layer = 3});
  Run(150);
  EXPECT_NEAR(Y(box), 0.515, 0.01);
  EXPECT_LT(Y(ghost), -10);
  std::vector<std::tuple<int, int, bool>> touches;
  for (const Touch& touch : world.Touches())
    touches.emplace_back(touch.bodyA, touch.bodyB, touch.isSensor);
  // The box rests on the ground inside the sensor, which spans heights 0 to 4. Comparing the whole
  // list also rules out any touch by the ghost or between the two static bodies.
  EXPECT_EQ(touches, (decltype(touches){{ground, box, false}, {sensor, box, true}}));

  // The box must be asleep first, so that its fall shows that disabling the ground wakes it.
  ASSERT_FALSE(Get(box).isAwake);
  world.SetDisabled(Get(ground), true);
  Run(60);
  EXPECT_LT(Y(box), -5);
  EXPECT_TRUE(world.Touches().empty());
}

TEST_F(World2D, AKinematicBodyCarriesItsLoadAndGetsItsMassBack) {
  const int lift = AddBox(world, {}), load = AddBox(world, {0, 1.015_fx});
  Get(lift).SetMass(3);
  world.SetType(Get(lift), BodyType::Kinematic);
  Get(lift).SetVelocity({0, 1}, 0);
  Run(100);
  EXPECT_NEAR(Y(lift), 2, 1e-6);
  EXPECT_NEAR(Y(load), 3.015, 0.01);
  world.SetType(Get(lift), BodyType::Dynamic);
  // The mass set before the switch to kinematic has to return, with a moment to match: 3 * (1 + 1)
  // / 12 = 0.5.
  EXPECT_EQ(Get(lift).inertia.mass, 3);
  EXPECT_NEAR(Get(lift).inertia.moment.ToDouble(), 0.5, 1e-6);
}

TEST(Shapes2D, OnesThatCannotCollideAreRefused) {
  EXPECT_THROW(Shape::MakeCircle(0), Error);
  EXPECT_THROW(Shape::MakePolygon({}), Error);
  EXPECT_THROW(Shape::MakePolygon({{0, 0}, {1, 1}, {2, 2}}), Error);
  EXPECT_THROW(Shape::MakeChain({{0, 0}, {0, 0}}), Error);
  std::vector<Vector2> parabola;
  // These nine points form a proper convex polygon, so only their number can be the reason for
  // refusing them.
  for (int x = 0; x < 9; ++x) parabola.push_back({x, x * x});
  EXPECT_THROW(Shape::MakePolygon(parabola), Error);
}

TEST(Shapes2D, ASymmetricPolygonHasItsMiddleAsItsCentreOfMassExactly) {
  struct Case {
    Shape shape;
    Vector2 middle;
    double mass, inertia;
  };
  // The inertia of a w by h box is m (w^2 + h^2) / 12; that of a rhombus of half-diagonals a and
  // b, m (a^2 + b^2) / 6.
  const Case cases[] = {
      {Shape::MakeBox({1, 1}), {}, 1, 1.0 / 6},
      {Shape::MakeBox({2, 0.5_fx}, {3, -1.5_fx}), {3, -1.5_fx}, 1, 4.25 / 12},
      {Shape::MakePolygon({{-1, 5}, {1, 4}, {-1, 3}, {-3, 4}}, 2), {-1, 4}, 8, 8 * 5.0 / 6},
  };
  for (const auto& [shape, middle, mass, inertia] : cases) {
    // Compared exactly, without a tolerance. The inertia below is taken about this centre, not the
    // origin, or the shapes away from the origin would show far larger values.
    EXPECT_EQ(shape.massData.centroid, middle);
    EXPECT_NEAR(shape.massData.mass.ToDouble(), mass, 1e-6);
    EXPECT_NEAR(shape.massData.inertia.ToDouble(), inertia, 1e-6);
  }
}

}  // namespace
}  // namespace tamrik::physics2d
