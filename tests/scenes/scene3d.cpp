/*
 * Fills a 3D physics world with repeatable scenes and steps it. The bodies go through
 * `Scene::Add`, which gives the world and the caller a share in each, and the variants then adjust
 * the body through `Edit`. Positions, masses and materials come from loop indices rather than
 * random numbers, so a scene is the same at each run.
 */
#include "tests/scenes/scene3d.h"

namespace tamrik::physics3d {
namespace {

void AddHeap(Scene& scene, int count) {
  const Shape shapes[] = {Shape::Box({1, 0.6_fx, 0.8_fx}), Shape::Sphere(0.45_fx),
                          Shape::Capsule(0.3_fx, 0.8_fx)};
  for (int i = 0; i < count; ++i) {
    // Integer division lays out layers of 5 by 4, 20 bodies each. Body 47 gets the cell (0, 3,
    // -1), hence the position (0, 4.8, -1.6), a capsule and a mass of 4.
    const Vector3 cell{i % 5 - 2, i / 20 + 1, i / 5 % 4 - 2};
    const auto body = scene.Add(shapes[i % 3], cell * 1.6_fx, 1 + i % 4);
    body->SetOrientation(Quaternion::FromEulerAngles({37 * i, 11 * i, 23 * i}));
    BodyState& state = body->Edit();
    // Points at the vertical axis through the middle, so the bodies run into each other as they
    // fall.
    state.linearVelocity = {-cell.x, 0, -cell.z};
    state.material = {0.7_fx, 0.5_fx, Fixed(i % 5) / 8};
    state.linearDrag = 0.1_fx;
    state.angularDrag = 1;
    if (i % 19 == 0) state.freeze = FreezeRotation | FreezePositionZ;
  }
}

void AddMobile(Scene& scene) {
  const Shape ball = Shape::Sphere(0.3_fx);
  const auto hook = scene.AddStatic(ball, {20, 8, 0});
  const auto arm = scene.AddCube({22, 8, 0});
  const auto hand = scene.AddCube({24, 8, 1});
  const auto rider = scene.Add(ball, {24, 9, 1});
  const auto slider = scene.Add(ball, {20, 6, -3});
  scene.Join<PointOnPoint>(hook, arm, Vector3{21, 8, 0});
  scene.Join<PointPointDistance>(arm, hand, arm->Position(), Vector3{24, 8.5_fx, 1});
  scene.Join<FixedAngle>(arm, hand);
  scene.Join<Hierarchy>(hand, rider);
  scene.Join<PointOnLine>(hook, slider, slider->Position(), Vector3{1, 2, 0});
  scene.Join<Spring>(hook, slider);
}

}  // namespace

Scene::Scene() {
  world.settings.gravity = {0, -10, 0};
  world.TimeStep()->stepDuration = 0.02_fx;
}

std::shared_ptr<Body> Scene::Add(const Shape& shape, const Vector3& position, Fixed mass) {
  const auto body = std::make_shared<Body>(shape, mass);
  body->SetPosition(position);
  world.Add(body);
  return body;
}

std::shared_ptr<Body> Scene::AddCube(const Vector3& position, Fixed mass) {
  return Add(Shape::Box({1, 1, 1}), position, mass);
}

std::shared_ptr<Body> Scene::AddStatic(const Shape& shape, const Vector3& position) {
  const auto body = Add(shape, position);
  // The body joins the world with the default mass and becomes static only here.
  body->Edit().isStatic = true;
  return body;
}

std::shared_ptr<Body> Scene::AddGround() {
  return AddStatic(Shape::Box({400, 2, 400}), {0, -1, 0});
}

std::vector<std::shared_ptr<Body>> Scene::AddStacks(int stacks, int height) {
  AddGround();
  std::vector<std::shared_ptr<Body>> tops(stacks);
  for (int stack = 0; stack < stacks; ++stack) {
    for (int level = 0; level < height; ++level) {
      // Each level overwrites the one below, so the last one stays. A height of 0 leaves null
      // pointers.
      tops[stack] = AddCube(PlaceInStacks(stacks, stack, level));
    }
  }
  return tops;
}

void Scene::AddMedley() {
  AddGround();
  AddStatic(Shape::Box({6, 1, 6}), {0, 0.5_fx, 0})->Edit().isTrigger = true;
  BodyState& paddle = Add(Shape::Box({5, 0.6_fx, 0.4_fx}), {0, 0.3_fx, 0})->Edit();
  paddle.isKinematic = true;
  paddle.angularVelocity = {0, 1, 0};

  for (int level = 0; level < 3; ++level) AddCube({-30, level + 0.5_fx, 0});
  AddMobile(*this);
  // Has to come last: the heap makes up whatever the bodies above leave of the 100. They are 11,
  // so it gets 89.
  AddHeap(*this, 100 - world.Bodies().Size());
}

void Scene::Advance(int steps) {
  for (int step = 0; step < steps; ++step) world.Step();
}

Vector3 PlaceInStacks(int stacks, int stack, int level) {
  // Rounded down, so 10 stacks stand in rows of 3 and the tenth starts a fourth row.
  const int side = Sqrt(Fixed(stacks)).ToInt();
  // Whole numbers from -2 to 2 and from -3 to 3, which become hundredths below. Of 9 stacks, stack
  // 4 at level 1 has (-1, 0, 0) and its cube stands at (2.99, 1.5, 3).
  const Vector3 offAxis{(stack * 7 + level * 3) % 5 - 2, 0, (stack * 3 + level * 5) % 7 - 3};
  return Vector3{3 * (stack % side), level + 0.5_fx, 3 * (stack / side)} + offAxis / 100;
}

uint64_t MedleyHash() {
  Scene scene;
  scene.AddMedley();
  scene.Advance(1000);
  return scene.world.Hash();
}

}  // namespace tamrik::physics3d
