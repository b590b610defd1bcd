/*
 * Times stacks of boxes in our 3D world against Bullet, our step per body in a large world against
 * a small one, and cloning and restoring against a plain step. TimeStepOf drives either engine
 * through the same Advance call and reads the heights through a function, so both are settled,
 * timed and checked alike.
 */
#include "bench/comparison.h"
#include "bench/physics3d/bullet_stacks.h"

namespace tamrik::bench {
namespace {

constexpr int height = 5, settlingSteps = 20, steps = 100;

/// Stacks of five boxes that never sleep. The solver makes its default ten iterations.
class Stacks : public physics3d::Scene {
 public:
  explicit Stacks(int count) : _tops(AddStacks(count, height)) {
    world.settings.allowSleeping = false;
  }

  /// Seconds for a step of `simulation`, which holds these boxes at the heights `heightOf` gives.
  template <class Simulation, class HeightOf>
  double TimeStepOf(Simulation& simulation, HeightOf heightOf) {
    // The first steps, in which the contacts form, stay out of the timing.
    simulation.Advance(settlingSteps);
    const double seconds = Seconds([&] { simulation.Advance(steps); });
    for (const auto& top : _tops) {
      // The middle of the fifth box rests at 5 - 0.5 = 4.5, so heights between 4.4 and 4.6 pass.
      Check(std::abs(heightOf(*top) - (height - 0.5f)) < 0.1f, "the stacks still stand");
    }
    return seconds / steps;
  }

 private:
  std::vector<std::shared_ptr<physics3d::Body>> _tops;
};

double OurStep(int stacks) {
  Stacks scene(stacks);
  return scene.TimeStepOf(scene, [](const auto& body) { return body.Position().y.ToFloat(); });
}

double BulletStep() {
  // Our world is only the model here and is not stepped; its bodies supply the ids by which the
  // Bullet heights are found.
  Stacks scene(100);
  BulletStacks bullet(scene.world);
  return scene.TimeStepOf(bullet, [&](const auto& body) { return bullet.HeightOf(body.Id()); });
}

// For 2000 bodies this builds 400 stacks, for 250 it builds 50. A ratio near 1 between them means
// that the cost grows in proportion.
double OurStepPerBody(int bodies) { return OurStep(bodies / height) / bodies; }

double CloneAndRestore() {
  Stacks scene(100);
  scene.Advance(settlingSteps);
  physics3d::WorldClone clone;
  double seconds = 0;
  for (int step = 0; step < steps; ++step) {
    // Hashing and the step between stay outside the timed parts. The hash must change and then
    // return, which shows that Restore really undid a step.
    const uint64_t hash = scene.world.Hash();
    seconds += Seconds([&] { scene.world.Clone(clone); });
    scene.Advance(1);
    Check(scene.world.Hash() != hash, "the world moved on");
    seconds += Seconds([&] { scene.world.Restore(clone); });
    Check(scene.world.Hash() == hash, "the world came back");
  }
  return seconds / steps;
}

const Comparison speed(
    "physics3d", [] { return OurStep(100); }, BulletStep);

const Comparison growth(
    "physics3d-growth", [] { return OurStepPerBody(2000); }, [] { return OurStepPerBody(250); });

const Comparison rollback("rollback3d", CloneAndRestore, [] { return OurStep(100); });

}  // namespace
}  // namespace tamrik::bench
