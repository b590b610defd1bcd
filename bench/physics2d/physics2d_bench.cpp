/*
 * Times a 2D pyramid stepped by our world against Box2D, cloning and restoring against plain
 * steps, and writing and loading a snapshot of a large world against a small one. Each run ends
 * with a check of where the boxes stand or of the state hash, so a simulation that went wrong
 * fails instead of giving a time.
 */
#include <box2d/box2d.h>

#include "bench/comparison.h"
#include "platform/physics2d/snapshot/world_clone.h"
#include "tests/scenes2d/scenes.h"

namespace tamrik::bench {
namespace {

using namespace physics2d;

constexpr int rows = 20;
constexpr int steps = 300;

int BuildPyramid(World& world) {
  // Sleeping bodies would drop out of the work being timed; the reference switches sleeping off as
  // well.
  world.settings.isSleepingAllowed = false;
  AddGround(world);
  return AddPyramid(world, rows);
}

void CheckStanding(double topX, double topY) {
  Check(std::abs(topX) < 0.2 && std::abs(topY - 19.8) < 0.2, "the pyramid stands");
}

/// Seconds per step.
double StepOurs() {
  World world;
  const int top = BuildPyramid(world);
  const double seconds = Seconds([&] { Run(world, steps); });
  const Vector2 position = world.FindBody(top)->transform.position;
  CheckStanding(position.x.ToDouble(), position.y.ToDouble());
  return seconds / steps;
}

double StepReference() {
  // This world is not stepped. It is the plan from which the Box2D bodies are copied, so that both
  // engines start from the same scene.
  World plan;
  BuildPyramid(plan);
  b2World world({0, -10});
  world.SetAllowSleeping(false);
  b2Body* top = nullptr;
  for (const Body& body : plan.State().bodies) {
    b2BodyDef definition;
    definition.type = body.IsDynamic() ? b2_dynamicBody : b2_staticBody;
    definition.position = {body.sweep.center.x.ToFloat(), body.sweep.center.y.ToFloat()};
    const Fixture& planned = plan.State().FixturesOf(body)[0];
    // The corners of a box centred on its body lie at plus or minus the half size, so any one will
    // do: (-0.5, 0.5) gives (0.5, 0.5).
    const Vector2 halfSize = Abs(planned.shape->children[0].vertices[0]);
    b2PolygonShape box;
    box.SetAsBox(halfSize.x.ToFloat(), halfSize.y.ToFloat());
    // Each body replaces the one before, so `top` ends as the last body of the plan, which has to
    // be the top of the pyramid.
    top = world.CreateBody(&definition);
    top->CreateFixture(&box, 1)->SetFriction(planned.surface.friction.ToFloat());
  }
  const double seconds = Seconds([&] {
    for (int step = 0; step < steps; ++step) world.Step(stepSeconds.ToFloat(), 8, 3);
  });
  CheckStanding(top->GetPosition().x, top->GetPosition().y);
  return seconds / steps;
}

double CloneAndRestore() {
  World world;
  BuildPyramid(world);
  Run(world, 50);
  const uint64_t hash = HashOf(world);
  WorldState clone;
  double seconds = 0;
  for (int round = 0; round < steps; ++round) {
    seconds += Seconds([&] { clone = world.State(); });
    // An untimed step between the two halves gives Restore something to undo. Each round therefore
    // starts from the same state, and the hash must match at the end.
    Run(world, 1);
    seconds += Seconds([&] { world.Restore(clone); });
  }
  Check(HashOf(world) == hash, "the world is back where it was");
  return seconds / steps;
}

/// Seconds per body, in pyramids of ten boxes.
double WriteAndLoad(int bodies) {
  World written, loaded;
  for (World* world : {&written, &loaded}) {
    AddGround(*world, 2 * bodies);
    // Four rows hold 4 + 3 + 2 + 1 = 10 boxes. For 2000 bodies that makes 200 pyramids, at offsets
    // from -1000 to 194.
    for (int i = 0; i < bodies / 10; ++i) AddPyramid(*world, 4, 6 * i - bodies / 2);
  }
  // Only one world moves on, so the hashes can agree only if the snapshot carries the difference
  // over.
  Run(written, 10);
  const double seconds = Seconds([&] {
    WorldClone clone;
    clone.Deserializer(WorldClone{written.State()}.Serializer(), loaded.State());
    loaded.Restore(clone.state);
  });
  Check(HashOf(loaded) == HashOf(written), "the loaded world is the written one");
  return seconds / bodies;
}

const Comparison step("physics2d", StepOurs, StepReference);
const Comparison rollback("rollback2d", CloneAndRestore, StepOurs);
// Both sides are times per body: a cost in proportion to the size gives a ratio near 1, a
// quadratic one a ratio near 8.
const Comparison growth(
    "snapshot-growth", [] { return WriteAndLoad(2000); }, [] { return WriteAndLoad(250); }, 15);

}  // namespace
}  // namespace tamrik::bench
