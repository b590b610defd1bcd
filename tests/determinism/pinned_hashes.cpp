#include <cinttypes>
#include <cstdio>

#include "tests/scenes/scene3d.h"
#include "tests/scenes2d/scenes.h"

namespace {

struct PinnedScene {
  const char* name;
  uint64_t (*run)();
  uint64_t hash;
};

uint64_t FairgroundHash() {
  tamrik::physics2d::World world;
  BuildFairground(world);
  Run(world, 1000);
  return HashOf(world);
}

// A change that moves one of these keeps peers and replays of earlier versions from agreeing with
// this one. If that is meant, pin the new hash, which all the builds must print alike.
constexpr PinnedScene scenes[] = {
    {"3D medley", tamrik::physics3d::MedleyHash, 0xCC6E781702E34461},
    {"2D fairground", FairgroundHash, 0x4CE954CEA0FAB26B},
};

}  // namespace

int main() {
  int failures = 0;
  for (const auto& [name, run, pinned] : scenes) {
    const uint64_t hash = run();
    std::printf("%s: 0x%016" PRIX64 "%s\n", name, hash, hash == pinned ? "" : " is not as pinned");
    failures += hash != pinned;
  }
  return failures;
}
