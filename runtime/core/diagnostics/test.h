#pragma once

#include <csignal>
#include <cstdlib>

namespace tamrik {

class Test {
 public:
  /// Crashes the process with an access violation, so that a host can try its crash reporting.
  [[noreturn]] static void TestCrash() {
    std::raise(SIGSEGV);
    std::abort();  // The host's handler has returned.
  }
};

}  // namespace tamrik
