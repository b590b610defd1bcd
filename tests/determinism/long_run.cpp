/*
 * Drives a 3D and a 2D physics world side by side and reports their hashes, so that runs can be
 * compared. Medley and Fairground give the two engines the same three operations: Step, Reload and
 * Hash. LongRun calls them in that order within a step.
 */
#include "tests/determinism/long_run.h"

#include <memory>

#include "platform/physics2d/snapshot/world_clone.h"
#include "platform/physics3d/snapshot/world_json.h"
#include "tests/scenes/scene3d.h"
#include "tests/scenes2d/scenes.h"

namespace tamrik {
namespace {

class Medley {
 public:
  Medley() : _scene(Fresh()) {}

  // The first advance is thrown away. State that Restore failed to bring back would carry over
  // into the second one and could show in the hash.
  void Step() {
    physics3d::WorldClone before;
    _scene->world.Clone(before);
    _scene->Advance(1);
    _scene->world.Restore(before);
    _scene->Advance(1);
  }

  void Reload() {
    physics3d::WorldClone saved;
    _scene->world.Clone(saved);
    const std::string text = physics3d::Serializer(saved);
    // Built by the same function as the running scene, so the loaded state meets the same set of
    // objects. The old scene is replaced only after the load has succeeded.
    auto fresh = Fresh();
    physics3d::WorldClone loaded;
    physics3d::Deserializer(loaded, text, fresh->world);
    fresh->world.Restore(loaded);
    _scene = std::move(fresh);
  }

  uint64_t Hash() const { return _scene->world.Hash(); }

 private:
  static std::unique_ptr<physics3d::Scene> Fresh() {
    auto scene = std::make_unique<physics3d::Scene>();
    scene->AddMedley();
    return scene;
  }

  std::unique_ptr<physics3d::Scene> _scene;
};

class Fairground {
 public:
  Fairground() : _world(Fresh()) {}

  void Step() {
    const physics2d::WorldState before = _world->State();
    _world->Step(physics2d::stepSeconds);
    _world->Restore(before);
    _world->Step(physics2d::stepSeconds);
  }

  void Reload() {
    const std::string text = physics2d::WorldClone{_world->State()}.Serializer();
    // The fresh world's own state is what the text is read against, before the result is restored
    // into that world.
    auto fresh = Fresh();
    physics2d::WorldClone loaded;
    loaded.Deserializer(text, fresh->State());
    fresh->Restore(loaded.state);
    _world = std::move(fresh);
  }

  uint64_t Hash() const { return _world->Hash(); }

 private:
  static std::unique_ptr<physics2d::World> Fresh() {
    auto world = std::make_unique<physics2d::World>();
    BuildFairground(*world);
    return world;
  }

  std::unique_ptr<physics2d::World> _world;
};

}  // namespace

void LongRun(int steps, int reloadEvery, int reportEvery,
             const std::function<void(int step, uint64_t medley, uint64_t fairground)>& report) {
  Medley medley;
  Fairground fairground;
  for (int step = 1; step <= steps; ++step) {
    medley.Step();
    fairground.Step();
    // Neither interval may be 0, as both are divisors. Reloading comes before reporting: with
    // intervals of 100 and 50, the report at step 100 hashes the reloaded worlds.
    if (step % reloadEvery == 0) {
      medley.Reload();
      fairground.Reload();
    }
    if (step % reportEvery == 0) report(step, medley.Hash(), fairground.Hash());
  }
}

}  // namespace tamrik
