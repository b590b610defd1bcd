#include "tests/support/footprint.h"

#include <filesystem>
#include <fstream>

#include <malloc.h>
#include <unistd.h>

namespace tamrik::test {

Footprint Footprint::Now() {
  const auto count = [](const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
  };
  malloc_trim(0);
  int64_t mappedPages = 0, residentPages = 0;
  std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
  return {residentPages * getpagesize(), count("/proc/self/task"), count("/proc/self/fd")};
}

}  // namespace tamrik::test
