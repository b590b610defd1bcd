#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/base/error.h"

namespace tamrik::fuzz {

/// Each target defines this, to hand one input to the code that takes such input from outside.
/// Throwing an `Error` refuses the input; any other exception is a finding.
void Run(std::string_view input);

/// Makes it a finding unless `holds`.
inline void Require(bool holds, std::string_view what) {
  if (holds) return;
  fmt::print(stderr, "it does not hold that {}\n", what);
  std::abort();
}

/// False if the input was refused.
inline bool Try(std::string_view input) try {
  Run(input);
  return true;
} catch (const Error&) {
  return false;
}

}  // namespace tamrik::fuzz
