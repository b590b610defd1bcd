/*
 * Compares keeping track of the records in view through QTMLauncher with testing the box of each
 * record against the view. Both sides move a camera along the same path over the same 100,000
 * records and pass the same final check. The launcher reports changes to its listeners, so its
 * `shown` flags carry over from update to update, while the plain test rewrites them all each
 * time.
 */
#include <random>

#include "bench/comparison.h"
#include "platform/base/files.h"
#include "platform/engine/engine.h"
#include "runtime/quadtree/qtm_launcher.h"

namespace tamrik::bench {
namespace {

using namespace quadtree;

constexpr int recordCount = 100'000;
constexpr float pathLength = 200;

/// Records strewn over the default map, and a camera that looks down on them.
class Landscape {
 public:
  Landscape() {
    engine::Start({.filesDir = _files.Path()});
    camera = engine::SceneObject::Create("camera")->AddComponent<engine::Camera>();
    camera->GetTransform().SetEulerAngles({90, 0, 0});
    // The fixed seed strews the same records in each round and on both sides.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> place(-499, 499);
    for (int id = 0; id < recordCount; ++id) {
      boxes.push_back({{place(random), 0, place(random)}, Vector3(1)});
    }
  }
  ~Landscape() { engine::Unload(); }

  /// Seconds for one `update`, as the camera crosses the same stretch in that many steps.
  template <class Update>
  double TimeAlongPath(int steps, Update update) {
    // The direction (0.8, 0, 0.6) has length 1, so the path is exactly `pathLength` long. Step 500
    // of 1000 lies 100 along it, at (80, 60, 60).
    const auto visit = [&](int step) {
      camera->GetTransform().SetPosition(Vector3(0, 60, 0) +
                                         Vector3(0.8f, 0, 0.6f) * (pathLength * step / steps));
      update();
    };
    // The first visit fills the view from nothing, so it is made before the clock starts.
    visit(0);
    return Seconds([&] {
             for (int step = 1; step <= steps; ++step) visit(step);
           }) /
           steps;
  }

  void CheckShowsAllInView(const std::vector<char>& shown) const {
    const View view(*camera, 1);
    for (int id = 0; id < recordCount; ++id) {
      // The test goes one way: a record out of view may be shown, but one in view must not be
      // missing. The count below bounds the surplus: from 501 to 4999 records may be shown.
      Check(shown[id] || !view.Sees(boxes[id]), "every record in view is shown");
    }
    const auto count = std::ranges::count(shown, true);
    Check(count > 500 && count < recordCount / 20, "little else is shown");
  }

  std::shared_ptr<engine::Camera> camera;
  std::vector<Bounds> boxes;

 private:
  TemporaryFolder _files;
};

double WalkTheTree() {
  Landscape land;
  std::vector<char> shown(recordCount);
  const auto map = land.camera->Owner().AddComponent<QTMLauncher>();
  map->OnInit(std::make_shared<QTMConfig>(), land.camera);
  // The listeners are in place before OnStart, so that what it shows is recorded too. The id of a
  // record is its index in both `shown` and `boxes`.
  map->AddEventListener([&](const auto& record) { shown[record->rid] = true; },
                        [&](const auto& record) { shown[record->rid] = false; });
  for (int id = 0; id < recordCount; ++id) {
    map->CreateBody(id, land.boxes[id].center, noRotation, Vector3(1), land.boxes[id].size);
  }
  map->OnStart();
  const double seconds = land.TimeAlongPath(1000, [&] { map->OnUpdate(); });
  land.CheckShowsAllInView(shown);
  return seconds;
}

// Its cost does not depend on how far the camera has moved, so it needs fewer steps.
double TestEachBox() {
  Landscape land;
  std::vector<char> shown(recordCount);
  const double seconds = land.TimeAlongPath(10, [&] {
    // The view is taken anew in each update because the camera has moved since the last.
    const View view(*land.camera, 1);
    for (int id = 0; id < recordCount; ++id) shown[id] = view.Sees(land.boxes[id]);
  });
  land.CheckShowsAllInView(shown);
  return seconds;
}

const Comparison mapWalk("map-walk", WalkTheTree, TestEachBox);

}  // namespace
}  // namespace tamrik::bench
