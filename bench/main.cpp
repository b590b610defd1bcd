/*
 * Runs the benchmarks named on the command line, or all the registered ones in name order, and
 * writes one line for each that succeeds. The Comparison constructors fill the shared map during
 * static initialization, so it is complete before main looks at it.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include <unistd.h>

#include "bench/comparison.h"

namespace tamrik::bench {
namespace {

struct Benchmark {
  Side ours;
  Side reference;
  int rounds;
};

// A function-local static, so the map exists when the first Comparison needs it, whatever order
// the source files are initialized in.
std::map<std::string, Benchmark>& Benchmarks() {
  static std::map<std::string, Benchmark> benchmarks;
  return benchmarks;
}

void Run(const std::string& name, std::FILE* report) {
  const auto found = Benchmarks().find(name);
  if (found == Benchmarks().end()) throw Error("there is no such benchmark");

  double ours = INFINITY;
  double reference = INFINITY;
  for (int round = 0; round < found->second.rounds; ++round) {
    // The fastest round is the one least disturbed by other work. Best times of 0.010 and 0.020
    // seconds print as 10, 20 and 0.500.
    ours = std::min(ours, found->second.ours());
    reference = std::min(reference, found->second.reference());
  }
  fmt::print(report, "{} {:.4g} {:.4g} {:.3f}\n", name, ours * 1000, reference * 1000,
             ours / reference);
  std::fflush(report);
}

}  // namespace

Comparison::Comparison(std::string name, Side ours, Side reference, int rounds) {
  Benchmarks()[std::move(name)] = {std::move(ours), std::move(reference), rounds};
}

}  // namespace tamrik::bench

int main(int argc, char** argv) {
  std::vector<std::string> names(argv + 1, argv + argc);
  if (names.empty()) {
    for (const auto& entry : tamrik::bench::Benchmarks()) names.push_back(entry.first);
  }

  // The runtime writes lines of its own to standard output; keep them out of the report.
  std::FILE* report = fdopen(dup(STDOUT_FILENO), "w");
  if (!report || !std::freopen("/dev/null", "w", stdout)) return 1;

  int status = 0;
  for (const std::string& name : names) {
    try {
      tamrik::bench::Run(name, report);
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}: {}\n", name, error.what());
      // One failure does not stop the benchmarks after it, but it still shows in the exit status.
      status = 1;
    }
  }
  return status;
}
