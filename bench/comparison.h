#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/base/error.h"

namespace tamrik::bench {

/// Does one round of a benchmark's work, checks that it was done, and returns the seconds that the
/// measured part took.
using Side = std::function<double()>;

/// Registers a benchmark; define one at namespace scope. The sides take turns for `rounds` rounds
/// and the best time of each is reported, which keeps other load on the machine out of the ratio.
struct Comparison {
  Comparison(std::string name, Side ours, Side reference, int rounds = 5);
};

template <class Work>
double Seconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Fails the benchmark unless `done`.
inline void Check(bool done, std::string_view what) {
  if (!done) throw Error("the work was not done: {}", what);
}

}  // namespace tamrik::bench
