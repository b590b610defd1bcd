/*
 * Tests the physics world from outside: finding overlapping pairs, sleeping and waking, contact
 * events, ray casts, swept boxes and extreme input. Each test builds a small Scene, advances it by
 * whole steps and looks at body states, reported events or the world's hash. Body numbers follow
 * the order of adding, so the order of the set-up lines matters where a test expects certain ids.
 * The random tests use fixed seeds.
 */
#include <random>

#include "tests/platform/physics3d/physics_test.h"

namespace tamrik::physics3d {
namespace {

TEST(BroadPhase, AgreesWithTestingEveryPair) {
  std::mt19937 random(3);
  const auto within = [&](int size) {
    return Vector3{int(random() % size), int(random() % size), int(random() % size)};
  };
  BroadPhase broadPhase;
  std::vector<BoundingBox> boxes;
  for (int round = 0; round < 60; ++round) {
    // Rounds 0, 20 and 40 add 30 boxes and the others 2, while every round removes one. That makes
    // 3 * 29 + 57 * 1 = 144 boxes at the end. Adding comes first, so the list is never empty when
    // an index is drawn from it.
    for (int added = round % 20 == 0 ? 30 : 2; added > 0; --added) {
      const Vector3 corner = within(12);
      // The size is 0 to 3 along each axis, so flat boxes occur too, and whole coordinates make
      // boxes that just touch common.
      boxes.push_back({corner, corner + within(4)});
    }
    const int removed = static_cast<int>(random() % boxes.size());
    boxes.erase(boxes.begin() + removed);
    // Both lists must close the gap in the same way: the boxes behind the removed one move down by
    // one index.
    broadPhase.Remove(removed);
    for (BoundingBox& box : boxes) {
      // Each box drifts by -1, 0 or 1 along each axis, so the order along the axes changes a
      // little from round to round.
      const Vector3 shift = within(3) - Vector3{1, 1, 1};
      box = {box.min + shift, box.max + shift};
    }
    broadPhase.Update(boxes);

    std::vector<Pair> expected;
    for (int a = 0; a < std::ssize(boxes); ++a) {
      for (int b = a + 1; b < std::ssize(boxes); ++b) {
        if (boxes[a].Overlaps(boxes[b])) expected.push_back({a, b});
      }
    }
    // The expected pairs have the smaller index first and are sorted, and the comparison heeds
    // order, so Overlaps must give them in this order too.
    ASSERT_EQ(broadPhase.Overlaps(), expected) << round;
  }
}

TEST(World, SleepersWakeWhenDisturbedOrLeftUnsupported) {
  using Disturbance = void (*)(Scene&, Body & ground, Body & bottom);
  // The first four act on the bottom cube or the ground, so the waking has to travel up the stack
  // to the top within one step. The last sets a cube exactly on the stack, whose upper face is at
  // height 3.
  const Disturbance disturbances[] = {
      [](Scene&, Body&, Body& bottom) {
        bottom.ApplyImpulse({1, 0, 0});
      },
      [](Scene& scene, Body&, Body& bottom) { scene.world.Remove(bottom); },
      [](Scene&, Body&, Body& bottom) { bottom.Edit().disabled = true; },
      [](Scene&, Body& ground, Body&) {
        ground.SetPosition({0, -9, 0});
      },
      [](Scene& scene, Body&, Body&) {
        scene.AddCube({0, 3.5_fx, 0});
      },
  };
  for (const Disturbance& disturb : disturbances) {
    Scene scene;
    const auto top = scene.AddStacks(1, 3).front();
    scene.Advance(60);
    ASSERT_FALSE(top->State().isActive);
    const uint64_t asleep = scene.world.Hash();
    scene.Advance(2);
    // An unchanged hash over two steps shows that the whole world is at rest, not just the top
    // cube.
    ASSERT_EQ(scene.world.Hash(), asleep);

    disturb(scene, *scene.world.Bodies()[0], *scene.world.Bodies()[1]);
    scene.Advance(1);
    // The reference points into the array, so the difference is the index of the disturbance that
    // failed.
    EXPECT_TRUE(top->State().isActive) << &disturb - disturbances;
  }
}

TEST(World, ReportsContactsAndTriggersAndHonoursLayers) {
  Scene scene;
  // The ball is body 0 and falls through the trigger, body 1, and the box on the ignored layer,
  // body 2, to the ground, body 3. Body 2 must not appear among the events.
  const auto ball = scene.Add(Shape::Sphere(0.5_fx), {0, 6, 0});
  scene.AddStatic(Shape::Box({2, 1, 2}), {0, 4, 0})->Edit().isTrigger = true;
  scene.AddStatic(Shape::Box({2, 1, 2}), {0, 2, 0})->SetLayer(7);
  scene.AddGround();
  scene.world.settings.layers.SetIgnored(7, 0, true);

  std::vector<std::string> heard;
  scene.world.contactReported.Add([&](const ContactEvent& event) {
    constexpr const char* phases[] = {"enter", "stay", "exit"};
    const auto line = fmt::format("{} {} {}", event.arbiter.isTrigger ? "trigger" : "contact",
                                  phases[int(event.phase)], event.body2->Id());
    // A stay is reported again at each step; repeats in a row are folded into one line.
    if (heard.empty() || heard.back() != line) heard.push_back(line);
  });
  scene.Advance(120);
  ball->ApplyImpulse({0, 3, 0});
  scene.Advance(5);
  EXPECT_THAT(heard, testing::ElementsAre("trigger enter 1", "trigger stay 1", "trigger exit 1",
                                          "contact enter 3", "contact stay 3", "contact exit 3"));
}

TEST(World, ListenersMayRemoveBodiesButNotStep) {
  Scene scene;
  scene.AddStacks(1, 3);
  scene.world.contactReported.Add([&](const ContactEvent& event) {
    EXPECT_THROW(scene.world.Step(), Error);
    // A cube may have been removed by an earlier event of the same step, and then it has no Space
    // any more.
    if (event.body2->Space()) scene.world.Remove(*event.body2);
  });
  scene.Advance(3);
  EXPECT_EQ(scene.world.Bodies().Size(), 1);
}

TEST(World, RaysHitEachShapeWhereGeometrySays) {
  Scene scene;
  scene.AddCube({0, 0, 10})->SetOrientation(Quaternion::FromEulerAngles({0, 45, 0}));
  const auto ball = scene.Add(Shape::Sphere(1), {0.6_fx, 0, 5});
  scene.Add(Shape::Capsule(1, 4), {0, 1, 100000});

  // The direction has length 7, yet distances come out in world units. Hits are ordered by
  // distance: the ball comes first although the cube was added before it.
  const auto hits = scene.world.RayCastAll({{}, {0, 0, 7}}, Fixed::Largest());
  ASSERT_EQ(hits.size(), 3u);
  // The ray passes 0.6 beside the centre of a sphere of radius 1, so it enters sqrt(1 - 0.36) =
  // 0.8 before the centre, at 5 - 0.8 = 4.2.
  EXPECT_THAT(hits[0].hit.location, IsNear(Vector3{0, 0, 4.2_fx}, 1e-5));
  EXPECT_THAT(hits[0].hit.normal, IsNear(Vector3{-0.6_fx, 0, -0.8_fx}, 1e-5));
  // Turned by 45 degrees, the cube points an edge at the ray, half a diagonal or sqrt(0.5) before
  // its centre.
  EXPECT_NEAR(hits[1].hit.distance.ToDouble(), 10 - std::sqrt(0.5), 1e-5);
  EXPECT_NEAR(hits[2].hit.distance.ToDouble(), 99999, 1e-5);

  const auto distance = [&](const Ray& ray, Fixed length, const RayFilter& filter = {}) {
    const auto result = scene.world.RayCast(ray, length, filter);
    return result ? result->hit.distance.ToDouble() : -1;
  };
  // The capsule's top is at 1 + 4 / 2 + 1 = 4, which is 5 below the start of the ray.
  EXPECT_NEAR(distance({{0, 9, 100000}, {0, -1, 0}}, 20), 5, 1e-5);
  EXPECT_NEAR(distance({{}, {0, 0, 1}}, 20, [&](auto body) { return body != ball; }), 9.29, 0.01);
  // This ray starts inside the ball, which counts as a hit at distance 0.
  EXPECT_EQ(distance({{0, 0, 5}, {1, 0, 0}}, 20), 0);
  EXPECT_EQ(distance({{}, {0, 0, 1}}, 4), -1);
  EXPECT_EQ(distance({{}, {0, 0, -1}}, 20), -1);
  EXPECT_EQ(distance({{0, 1.1_fx, 0}, {0, 0, 1}}, 20), -1);
}

// A rod spinning at a radian a step may sweep its length in any direction: its box must allow for
// the shape it has now, after a change of shape and after a body before it has left.
TEST(World, ABodyIsSweptByTheShapeThatItHasNow) {
  Scene scene;
  scene.world.settings.gravity = {};
  const auto cube = scene.Add(Shape::Box({0.2_fx, 0.2_fx, 0.2_fx}), {});
  const auto spinner = scene.Add(Shape::Box({0.2_fx, 0.2_fx, 0.2_fx}), {20, 0, 0});
  const auto reachAbove = [&] {
    // Set afresh before each step, so that every measurement is made at the same spin.
    spinner->Edit().angularVelocity = {0, 100, 0};
    scene.Advance(1);
    return (spinner->State().boundingBox.max.y - spinner->Position().y).ToDouble();
  };
  EXPECT_LT(reachAbove(), 1);

  spinner->SetShape(Shape::Box({10, 0.2_fx, 0.2_fx}));
  EXPECT_GT(reachAbove(), 5);
  // The cube stands before the spinner in the list of bodies, so its removal shifts the spinner's
  // index.
  scene.world.Remove(*cube);
  EXPECT_GT(reachAbove(), 5);
  spinner->SetShape(Shape::Box({0.2_fx, 0.2_fx, 0.2_fx}));
  EXPECT_LT(reachAbove(), 1);
}

TEST(World, SurvivesAnyNumbers) {
  std::mt19937_64 random(5);
  // The shift by 0 to 39 bits keeps the sign and spreads the values from tiny to nearly the whole
  // 64-bit range.
  const auto any = [&] { return Fixed::FromRaw(static_cast<int64_t>(random()) >> random() % 40); };
  Scene scene;
  scene.AddMedley();
  for (int round = 0; round < 100; ++round) {
    Body& body = *scene.world.Bodies()[round];
    // Mass, box sides and capsule measures are held to a lower bound; the other numbers stay
    // arbitrary. Nothing is asserted in this loop: it passes if no call throws or crashes.
    body.SetMass(Max(0, any()));
    if (round % 4 == 0) body.SetShape(Shape::Box(Max(Vector3{any(), any(), any()}, {1, 1, 1})));
    if (round % 4 == 1) body.SetShape(Shape::Capsule(Max(1, any()), Max(0, any())));
    if (round % 3 == 0) body.ApplyImpulseAt({any(), any(), any()}, {any(), any(), any()});
    body.Edit().material = {any(), any(), any()};
    // Every tenth round the step itself has an arbitrary length, which may be negative.
    scene.world.TimeStep()->stepDuration = round % 10 ? 0.02_fx : any();
    scene.Advance(1);
    scene.world.RayCast({{any(), any(), any()}, {any(), any(), any()}}, any());
  }
}

}  // namespace
}  // namespace tamrik::physics3d
