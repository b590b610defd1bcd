#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/determinism/long_run.h"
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
    {"3D medley", tamrik::physics3d::MedleyHash, 0x1986AD2A448C2375},
    {"2D fairground", FairgroundHash, 0xE8573DEC07815266},
};

/// One line for each report, which every build must print alike.
int LongRun(int steps, int reportEvery) {
  tamrik::LongRun(steps, 100, reportEvery, [](int step, uint64_t medley, uint64_t fairground) {
    std::printf("%d: 0x%016" PRIX64 " 0x%016" PRIX64 "\n", step, medley, fairground);
    std::fflush(stdout);
  });
  return 0;
}

}  // namespace

/// With no arguments, checks the pinned hashes. With `--long-run STEPS EVERY`, prints the hashes of
/// the long run every EVERY steps.
int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--long-run") == 0) {
    return LongRun(std::atoi(argv[2]), std::atoi(argv[3]));
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--long-run STEPS EVERY]\n", argv[0]);
    return 2;
  }
  int failures = 0;
  for (const auto& [name, run, pinned] : scenes) {
    const uint64_t hash = run();
    std::printf("%s: 0x%016" PRIX64 "%s\n", name, hash, hash == pinned ? "" : " is not as pinned");
    failures += hash != pinned;
  }
  return failures;
}
