#include <set>
#include <vector>

#include "fuzz/target.h"
#include "platform/base/files.h"

// Runs a target over every file of a folder, in the order of their names.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace tamrik;
  fuzz::Require(argc == 2, "a folder of inputs is given");

  bool anyAccepted = false;
  for (const fs::path& file : std::set<fs::path>(fs::directory_iterator(argv[1]), {})) {
    fmt::print(stderr, "{}\n", file.string());
    // In a block of its exact size, so that reading one byte too many shows.
    const std::string bytes = ReadFile(file);
    const std::vector<char> input(bytes.begin(), bytes.end());
    anyAccepted |= fuzz::Try({input.data(), input.size()});
  }
  fuzz::Require(anyAccepted, "some input is still a sound one for fuzzing to start from");
}
