#include "bench/comparison.h"
#include "bench/skeletal/allocation_count.h"
#include "platform/base/files.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "platform/render/texture.h"
#include "platform/render/world/world_pass.h"
#include "platform/skeleton/components/world_skeleton.h"
#include "tests/support/source_path.h"

namespace tamrik::bench {
namespace {

using skeleton::WorldSkeleton;

constexpr double frameSeconds = 1 / 60.0;
/// The same number of skeleton frames is measured on both sides.
constexpr int skeletonFrames = 100'000;

/// The showcase's walker, whose walk moves nine bones, bends two legs by IK and fires two events.
std::shared_ptr<skeleton::SkeletonDataAsset> Walker() {
  const auto folder = test::SourcePath("examples/showcase/Skeletons");
  const std::string atlas = ReadFile(folder / "walker.atlas");
  return std::make_shared<skeleton::SkeletonDataAsset>(
      ReadFile(folder / "walker.skeleton.json"),
      skeleton::BuildAtlas(atlas, {std::make_shared<render::Texture2D>(512, 320)}));
}

/// Seconds per skeleton and frame, with this many walkers, each at its own point of the walk. A
/// frame animates them and collects their triangles for a camera, which headless frames do not.
double Walk(int walkers) {
  const uint64_t allocationsAtStart = AllocationCount();
  const TemporaryFolder files;
  engine::Start({.filesDir = files.Path()});
  const auto asset = Walker();
  const auto camera = engine::SceneObject::Create("camera")->AddComponent<engine::Camera>();
  camera->GetTransform().SetPosition({0, 0, -10});
  render::WorldPass pass;
  std::vector<std::shared_ptr<WorldSkeleton>> skeletons;
  int steps = 0;
  for (int i = 0; i < walkers; ++i) {
    auto walker = engine::SceneObject::Create("walker")->AddComponent<WorldSkeleton>();
    walker->skeletonDataAsset = asset;
    walker->Initialize(true);
    walker->GetState()->SetAnimation(0, "walk", true);
    walker->GetState()->Advance(static_cast<float>(i) / walkers);
    walker->GetState()->eventFired.Add(
        [&](const skeleton::TrackEntry&, const skeleton::AnimationEvent&) { ++steps; });
    skeletons.push_back(std::move(walker));
  }
  const auto frame = [&] {
    engine::RunFrame(frameSeconds);
    pass.Begin(*camera, {1280, 720});
    for (const auto& walker : skeletons) walker->Submit(pass);
  };
  // Until every buffer has reached the size it keeps.
  for (int i = 0; i < 120; ++i) frame();

  Check(AllocationCount() > allocationsAtStart, "allocations are counted");

  const int frames = skeletonFrames / walkers;
  const auto& watched = *skeletons.back()->GetSkeleton();
  const int hip = watched.BoneIndex("hip");
  const Vector2 hipBefore = watched.bones[hip].world.origin;
  steps = 0;
  const uint64_t allocationsBefore = AllocationCount();
  const double seconds = Seconds([&] {
    for (int i = 0; i < frames; ++i) frame();
  });
  const uint64_t allocations = AllocationCount() - allocationsBefore;

  // Two steps a second for each walker, give or take one at either end.
  const double expectedSteps = 2 * walkers * frames * frameSeconds;
  Check(std::abs(steps - expectedSteps) <= 2 * walkers, "every walker steps on time");
  Check(watched.bones[hip].world.origin != hipBefore, "the walkers move");
  Check(allocations == 0,
        fmt::format("a steady frame allocates nothing, not {} times in {}", allocations, frames));
  skeletons.clear();
  engine::Unload();
  return seconds / skeletonFrames;
}

const Comparison skeletonGrowth(
    "skeleton-growth", [] { return Walk(500); }, [] { return Walk(50); });

}  // namespace
}  // namespace tamrik::bench
