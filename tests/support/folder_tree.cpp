#include "tests/support/folder_tree.h"

#include <algorithm>

#include "platform/base/files.h"

namespace tamrik::test {

namespace fs = std::filesystem;

void WriteFiles(const fs::path& folder, const Files& files) {
  for (const auto& [path, bytes] : files) {
    fs::create_directories((folder / path).parent_path());
    WriteFile(folder / path, bytes);
  }
}

std::vector<fs::path> FindFiles(const fs::path& folder, std::string_view ending) {
  std::vector<fs::path> found;
  std::error_code missing;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missing)) {
    if (entry.is_regular_file() && entry.path().string().ends_with(ending)) found.push_back(entry);
  }
  std::ranges::sort(found);
  return found;
}

}  // namespace tamrik::test
