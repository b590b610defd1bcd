/*
 * Compares the motion of 3D bodies with closed forms and known resting places. Each test builds
 * its own Scene, changes bodies through Edit, advances by steps and reads the state back. Unless a
 * test sets otherwise, a step lasts 0.02 s and gravity is 10, so 50 steps make one second. Several
 * tests repeat a run with a setting switched off, to show that the setting is what makes the
 * difference.
 */
#include <cmath>
#include <numbers>

#include "tests/platform/physics3d/physics_test.h"

namespace tamrik::physics3d {
namespace {

const Shape cube = Shape::Box({1, 1, 1});
const Shape ball = Shape::Sphere(0.5_fx);
// The length of 2 leaves out the round ends: upright, the capsule reaches 1 + 0.5 = 1.5 from its
// centre.
const Shape capsule = Shape::Capsule(0.5_fx, 2);

/// A cube lying on a wide slope, both turned by `tilt` and of `material`.
std::shared_ptr<Body> AddCubeOnSlope(Scene& scene, const Quaternion& tilt,
                                     const Material& material) {
  const auto slope = scene.AddStatic(Shape::Box({60, 1, 60}), {});
  // One unit along the slope's normal is half of each thickness, so the faces just touch once both
  // are turned.
  const auto box = scene.AddCube(tilt * Vector3{0, 1, 0});
  for (const auto& body : {slope, box}) {
    body->SetOrientation(tilt);
    body->Edit().material = material;
  }
  return box;
}

TEST(Motion, FreeFallMatchesTheClosedForm) {
  Scene scene;
  const auto body = scene.AddCube({0, 100, 0}, 7);
  body->Edit().linearVelocity = {3, 4, 0};
  scene.Advance(100);
  // After 2 s the rise is 4 * 2 = 8 and the fall 10 * 2^2 / 2 = 20. The mass of 7 must not matter.
  EXPECT_THAT(body->Position(), IsNear(Vector3{6, 100 + 8 - 20, 0}, 0.021));
  EXPECT_THAT(body->State().linearVelocity, IsNear(Vector3{3, -16, 0}, 1e-4));
}

TEST(Motion, ForcesDragAndFrozenAxesActAsNamed) {
  Scene scene;
  scene.world.settings.gravity = {};
  const auto pushed = scene.AddCube({0, 0, 0}, 6), dragged = scene.AddCube({0, 10, 0});
  const auto frozen = scene.AddCube({0, 20, 0}, 6);
  dragged->Edit().linearVelocity = dragged->Edit().angularVelocity = {1, 0, 0};
  dragged->Edit().linearDrag = 1;
  dragged->Edit().angularDrag = 2;
  frozen->Edit().freeze = FreezePositionX | FreezeRotationY;

  for (int step = 0; step < 50; ++step) {
    // Forces and torques last for one step, so they are added again before each.
    for (const auto& body : {pushed, frozen}) {
      body->AddForce({12, 0, 6});
      body->AddTorque({0, 1, 0});
    }
    scene.Advance(1);
  }
  // One second of force 12 and 6 on a mass of 6 gives speeds 2 and 1. The cube's moment is 6 / 6 =
  // 1, so a torque of 1 turns it at 1 by the end, through an angle of 0.5.
  EXPECT_THAT(pushed->State().linearVelocity, IsNear(Vector3{2, 0, 1}, 1e-4));
  EXPECT_THAT(pushed->AngularMomentum(), IsNear(Vector3{0, 1, 0}, 1e-4));
  EXPECT_NEAR(ToRotationVector(pushed->Orientation()).y.ToDouble(), 0.5, 0.002);
  // Drag makes speed decay as exp(-drag * t), here with t = 1.
  EXPECT_NEAR(dragged->State().linearVelocity.x.ToDouble(), std::exp(-1), 0.001);
  EXPECT_NEAR(dragged->State().angularVelocity.x.ToDouble(), std::exp(-2), 0.001);
  // Only z is left to the frozen cube: 1 * 1^2 / 2 = 0.5. The force along x and the torque about y
  // must have no effect at all.
  EXPECT_THAT(frozen->Position(), IsNear(Vector3{0, 20, 0.5_fx}, 0.002));
  EXPECT_EQ(frozen->Orientation(), Quaternion());
}

// A box that may not move along x cannot slide down a slope that falls along x, and rests on it
// without creeping: the contact's rows must reckon with the axis the box cannot move along.
TEST(Motion, ABoxFrozenAlongTheFallOfASlopeRestsOnIt) {
  for (const int freeze : {FreezeNone, FreezePositionX}) {
    Scene scene;
    const auto box =
        AddCubeOnSlope(scene, Quaternion::FromEulerAngles({0, 0, 25}), {0.1_fx, 0.1_fx});
    box->Edit().freeze = freeze;
    const Vector3 start = box->Position();
    scene.Advance(100);

    if (freeze == FreezeNone) {
      // The unfrozen run shows that friction of 0.1 is too little to hold the box: it slides about
      // 20 * (0.423 - 0.1 * 0.906) = 6.6 units.
      EXPECT_GT(Distance(box->Position(), start), 1);
      continue;
    }
    // Exact, because a frozen axis must not drift even by a rounding error.
    EXPECT_EQ(box->Position().x, start.x);
    EXPECT_THAT(box->Position(), IsNear(start, 0.01));
    EXPECT_THAT(box->State().linearVelocity, IsNear(Vector3(), 0.001));
  }
}

TEST(Motion, TenBoxesStandForAMinuteWithoutSleeping) {
  // Naming the type of the first element is enough for the list's type to be deduced; the second
  // then converts to it.
  for (const auto& [step, gravity] : {std::pair{0.02_fx, 10_fx}, {0.05_fx, 19.62_fx}}) {
    Scene scene;
    // Sleeping would freeze the stack and hide any slow creep or jitter.
    scene.world.settings.allowSleeping = false;
    scene.world.settings.gravity = {0, -gravity, 0};
    scene.world.TimeStep()->stepDuration = step;
    const auto top = scene.AddStacks(1, 10).front();
    const Vector3 start = top->Position();
    scene.Advance((60 / step).ToInt());
    EXPECT_THAT(top->Position(), IsNear(start, 0.1)) << step.ToDouble();
    EXPECT_THAT(top->State().linearVelocity, IsNear(Vector3(), 0.02)) << step.ToDouble();
  }
}

TEST(Motion, ABoxOnASlopeHoldsOrSlidesAsItsFrictionSays) {
  struct Case {
    Material material;
    bool slides;
  };
  // The slope's tangent is 0.466.
  const double angle = 25 * std::numbers::pi / 180;
  // The first number, static friction, decides whether the box holds: 0.5 exceeds the tangent and
  // 0.3 does not. The second, kinetic friction, matters only once it slides, so 0.2 still holds in
  // the second case.
  for (const auto& [material, slides] : {Case{{0.5_fx, 0.5_fx}, false},
                                         {{0.5_fx, 0.2_fx}, false},
                                         {{0.3_fx, 0.3_fx}, true},
                                         {{0.3_fx, 0.1_fx}, true}}) {
    Scene scene;
    const auto box = AddCubeOnSlope(scene, Quaternion::FromEulerAngles({0, 30, 25}), material);
    const Vector3 start = box->Position();
    scene.Advance(100);

    const double friction = material.kineticFriction.ToDouble();
    // The 20 is g * t^2 / 2 for 2 s. With a kinetic friction of 0.3 the box goes 20 * (0.423 - 0.3
    // * 0.906) = 3.0 units.
    const double expected = slides ? 20 * (std::sin(angle) - friction * std::cos(angle)) : 0;
    EXPECT_NEAR(Distance(box->Position(), start), expected, 0.01 + 0.05 * expected) << friction;
  }
}

TEST(Motion, ABounceReachesTheExpectedHeight) {
  for (const bool speculative : {true, false}) {
    for (const Shape& shape : {ball, cube}) {
      for (const Fixed bounciness : {0_fx, 0.5_fx, 0.9_fx}) {
        Scene scene;
        scene.world.settings.speculativeContacts = speculative;
        // Taking the larger value of the pair keeps the ground's bounciness from lowering the
        // body's.
        scene.world.settings.contacts.materialMode = MaterialMode::Maximum;
        scene.AddGround();
        const auto body = scene.Add(shape, {0, 5.5_fx, 0});
        body->Edit().material.bounciness = bounciness;

        // The body lands after 1 s, or 50 steps, so the search for the highest point starts after
        // the bounce. At bounciness 0.9 it leaves at speed 9 and peaks 0.9 s later, within the 60
        // steps.
        scene.Advance(51);
        double highest = 0;
        for (int step = 0; step < 60; ++step) {
          scene.Advance(1);
          highest = std::max(highest, body->Position().y.ToDouble() - 0.5);
        }
        EXPECT_NEAR(highest, 5 * std::pow(bounciness.ToDouble(), 2), speculative ? 0.05 : 0.2)
            << speculative << shape.IsRound();
      }
    }
  }
}

TEST(Motion, EveryShapeComesToRestOnEveryOther) {
  struct Piece {
    Shape shape;
    Vector3 degrees;
    Fixed halfHeight;
  };
  // A cube turned by 45 degrees stands on an edge, so its half height is half the diagonal of a
  // face, 0.70711.
  const Piece pieces[] = {{cube, {0, 20, 0}, 0.5_fx},     {cube, {45, 0, 0}, 0.70711_fx},
                          {cube, {0, 0, 45}, 0.70711_fx}, {ball, {}, 0.5_fx},
                          {capsule, {}, 1.5_fx},          {capsule, {90, 0, 0}, 0.5_fx},
                          {capsule, {0, 0, 90}, 0.5_fx}};
  for (const Piece& below : pieces) {
    for (const Piece& above : pieces) {
      // Dropped onto it, and pushed out of it.
      for (const Fixed gap : {1_fx, -0.3_fx}) {
        Scene scene;
        const Fixed height = below.halfHeight + above.halfHeight;
        const auto base = scene.AddStatic(below.shape, {});
        const auto body = scene.Add(above.shape, {0, height + gap, 0});
        base->SetOrientation(Quaternion::FromEulerAngles(below.degrees));
        body->SetOrientation(Quaternion::FromEulerAngles(above.degrees));
        // Free only along y, the body can balance on an edge or a curve without tipping or rolling
        // off.
        body->Edit().freeze = FreezeAll & ~FreezePositionY;
        scene.Advance(80);
        EXPECT_NEAR(body->Position().y.ToDouble(), height.ToDouble(), 0.01)
            << &above - pieces << " on " << &below - pieces << " from " << gap.ToDouble();
      }
    }
  }
}

TEST(Motion, TumblingBodiesSettleOnTheirSidesAndSleep) {
  for (const Shape& shape : {cube, capsule}) {
    Scene scene;
    scene.AddGround();
    const auto body = scene.Add(shape, {0, 3, 0});
    body->SetOrientation(Quaternion::FromEulerAngles({30, 10, 40}));
    body->Edit().angularDrag = 1;
    scene.Advance(600);
    // The height is half the cube's side or the capsule's radius. A capsule left standing on its
    // end would be at 1.5.
    EXPECT_NEAR(body->Position().y.ToDouble(), 0.5, 0.01);
    EXPECT_FALSE(body->State().isActive);
  }
}

TEST(Motion, CollisionsKeepMomentum) {
  Scene scene;
  scene.world.settings.gravity = {};
  const auto light = scene.Add(ball, {}, 1), heavy = scene.Add(ball, {2, 0, 0}, 3);
  light->Edit().material.bounciness = heavy->Edit().material.bounciness = 1;
  light->ApplyImpulse({4, 0, 0});
  scene.Advance(50);
  // An elastic hit at speed 4 between masses 1 and 3 gives 4 * (1 - 3) / 4 = -2 and 4 * 2 / 4 = 2.
  // The momentum stays 4: -2 + 3 * 2.
  EXPECT_THAT(light->State().linearVelocity, IsNear(Vector3{-2, 0, 0}, 1e-3));
  EXPECT_THAT(heavy->State().linearVelocity, IsNear(Vector3{2, 0, 0}, 1e-3));
}

TEST(Motion, SpeculativeContactsStopWhatWouldTunnel) {
  for (const bool speculative : {true, false}) {
    Scene scene;
    scene.world.settings.speculativeContacts = speculative;
    scene.AddStatic(Shape::Box({0.05_fx, 10, 10}), {10, 0, 0});
    const auto bullet = scene.Add(Shape::Sphere(0.1_fx), {});
    // The ball covers 6 units a step, from 6 to 12, and so skips the wall at 10 unless contacts
    // look ahead.
    bullet->Edit().linearVelocity = {300, 0, 0};
    scene.Advance(5);
    EXPECT_EQ(bullet->Position().x < 10, speculative);
  }
}

TEST(Motion, AKinematicBodyCarriesWhatRestsOnIt) {
  Scene scene;
  const auto lift = scene.Add(Shape::Box({8, 1, 8}), {}), crate = scene.AddCube({0, 1, 0}, 100);
  lift->Edit().isKinematic = true;
  scene.Advance(60);
  // The crate has to sleep first, so that the ride also shows that a lift setting off wakes it.
  ASSERT_FALSE(crate->State().isActive);

  lift->Edit().linearVelocity = {1, 0.5_fx, 0};
  scene.Advance(100);
  EXPECT_THAT(lift->Position(), IsNear(Vector3{2, 1, 0}, 1e-4));
  // The crate gets its height from the contact but its move along x only from friction, hence the
  // looser tolerance.
  EXPECT_THAT(crate->Position(), IsNear(Vector3{2, 2, 0}, 0.1));
}

}  // namespace
}  // namespace tamrik::physics3d
