/*
 * Checks 3D constraints and motors by loading them and measuring how far they stray. The fixture
 * supplies a fixed hook and a heavy cube; a test joins them, then usually hands Worst a measure,
 * which it evaluates after every step while it shoves the cube. Measures read the live state of
 * the bodies, so a reference taken before the run stays current during it.
 */
#include "tests/platform/physics3d/physics_test.h"

namespace tamrik::physics3d {
namespace {

/// Where the shove meets the cube, above its centre.
constexpr Vector3 shoveOffset{0, 0.2_fx, 0};

/// A heavy cube beside a fixed hook, which is shoved and twisted throughout.
class Constraints : public testing::Test, public Scene {
 protected:
  /// The largest value that `error` takes in four seconds.
  template <class Measure>
  double Worst(Measure error) {
    double worst = 0;
    for (int step = 0; step < 200; ++step) {
      // The force is added anew before each step. Applied 0.2 above the centre, its 200 also give
      // a torque of 40 about x.
      load->AddForceAt({0, 0, 200}, load->Position() + shoveOffset);
      Advance(1);
      worst = std::max(worst, error());
    }
    return worst;
  }

  double Span() const { return Distance(load->Position(), hook->Position()); }

  // Scene is a base class, so it is ready before these members add their bodies to it.
  const std::shared_ptr<Body> hook = AddStatic(Shape::Sphere(0.1_fx), {});
  const std::shared_ptr<Body> load = AddCube({3, 0, 0}, 50);
};

TEST_F(Constraints, PointOnPointKeepsItsAnchor) {
  Join<PointOnPoint>(hook, load, Vector3{1, 0, 0});
  const Pose& pose = load->State().pose;
  EXPECT_LT(Worst([&] { return Distance(pose.ToWorld({-2, 0, 0}), {1, 0, 0}); }), 0.005);
  // The cube must have swung away, or the anchor would have been kept without any work.
  EXPECT_GT(Distance(load->Position(), {3, 0, 0}), 0.1);
}

TEST_F(Constraints, PointOnLineSlidesOnlyAlongItsLine) {
  Join<PointOnLine>(hook, load, load->Position(), Vector3{1, -1, 0});
  const Vector3& at = load->Position();
  // The line runs through (3, 0, 0) along (1, -1, 0), so x = 3 - y. On this 45 degree line gravity
  // pulls down at half its strength: 5 * 4^2 / 2 = 40 units in 4 s.
  EXPECT_LT(Worst([&] { return Distance(at, {3 - at.y, at.y, 0}); }), 0.005);
  EXPECT_NEAR(at.y.ToDouble(), -40, 0.1);
}

TEST_F(Constraints, FixedAngleAndABallJointWeld) {
  Join<FixedAngle>(hook, load);
  // The ball joint alone would let the cube swing and the fixed angle alone would let it fall;
  // together they hold it still.
  Join<PointOnPoint>(hook, load, Vector3{2.5_fx, 0, 0});
  EXPECT_LT(Worst([&] { return Distance(ToRotationVector(load->Orientation()), {}); }), 0.005);
  EXPECT_THAT(load->Position(), IsNear(Vector3{3, 0, 0}, 0.005));
}

TEST_F(Constraints, ARodKeepsItsLength) {
  Join<PointPointDistance>(hook, load, hook->Position(), load->Position());
  EXPECT_LT(Worst([&] { return std::abs(Span() - 3); }), 0.005);
}

TEST_F(Constraints, ARopeOnlyPullsAndAStrutOnlyPushes) {
  load->SetPosition({0, -3, 0});
  const auto link = Join<PointPointDistance>(hook, load, hook->Position(), load->Position());
  link->Edit().behavior = DistanceBehavior::LimitMaximumDistance;
  link->Edit().distance = 5;
  Advance(25);
  // While slack the rope must not pull: 0.5 s of free fall adds 1.25 to the starting 3.
  EXPECT_NEAR(Span(), 4.25, 0.01);
  EXPECT_NEAR(Worst([&] { return Span(); }), 5, 0.005);

  link->Edit().behavior = DistanceBehavior::LimitMinimumDistance;
  // From 6 above the hook the cube drops 1 unit and then stands on the strut, which resists only a
  // span below 5.
  load->SetMotion({{0, 6, 0}, {}, {}, {}});
  Advance(50);
  EXPECT_NEAR(Span(), 5, 0.005);
}

TEST_F(Constraints, ASpringStretchesByTheLoadOverItsStiffness) {
  load->SetPosition({0, -3, 0});
  Spring& spring = Join<Spring>(hook, load)->Edit();
  spring.biasFactor = 0.1_fx;
  spring.softness = 0.005_fx;
  Advance(300);
  // The stiffness is biasFactor / (softness * step) = 0.1 / (0.005 * 0.02) = 1000, and the weight
  // is 50 * 10 = 500.
  EXPECT_NEAR(Span(), 3 + 500.0 / 1000, 0.005);
}

TEST_F(Constraints, AChildIsCarriedByItsParent) {
  hook->Edit().isStatic = false;
  hook->Edit().isKinematic = true;
  // The parent both rises and turns about y, so the child has to follow its position and its
  // rotation.
  hook->Edit().linearVelocity = hook->Edit().angularVelocity = {0, 1, 0};
  Join<Hierarchy>(hook, load);
  const Pose& parent = hook->State().pose;
  EXPECT_LT(Worst([&] { return Distance(load->Position(), parent.ToWorld({3, 0, 0})); }), 1e-6);
}

TEST_F(Constraints, AChainHoldsAWeightTwentyTimesThatOfALink) {
  auto last = hook;
  for (int link = 1; link <= 10; ++link) {
    // The links start level along z, 0.5 apart, and swing down. Converting to Fixed before halving
    // keeps the half that integer division would drop.
    const auto next = Add(Shape::Sphere(0.2_fx), {0, 0, Fixed(-link) / 2}, link == 10 ? 20 : 1);
    Join<PointOnPoint>(last, next, (last->Position() + next->Position()) / 2);
    last = next;
  }
  // Worst still shoves the fixture's cube, which is no part of this chain; the load here is the
  // swing of the weight.
  EXPECT_NEAR(Worst([&] { return Distance(last->Position(), {}); }), 5, 0.1);
}

TEST_F(Constraints, MotorsReachTheirGoalsWithinTheirForce) {
  const auto linear = std::make_shared<LinearMotor>();
  const auto angular = std::make_shared<AngularMotor>();
  linear->entity = angular->entity = load;
  linear->goalVelocity = {0, 100, 0};
  linear->maximumForce = 600;
  angular->mode = MotorMode::Servomechanism;
  angular->goal = Quaternion::FromEulerAngles({20, 130, 0});
  world.Add(linear);
  world.Add(angular);
  Advance(100);
  // Of the 600 allowed, 500 carry the weight. The other 100 accelerate a mass of 50 by 2, so after
  // 2 s the speed is 4, far from the goal of 100.
  EXPECT_THAT(load->State().linearVelocity, IsNear(Vector3{0, 4, 0}, 0.01));
  EXPECT_THAT(ToEulerAngles(load->Orientation()), IsNear(Vector3{20, 130, 0}, 0.01));
}

}  // namespace
}  // namespace tamrik::physics3d
