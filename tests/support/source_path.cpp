#include "tests/support/source_path.h"

namespace tamrik::test {

std::filesystem::path SourcePath(const std::filesystem::path& relative) {
  return TAMRIK_SOURCE_DIR / relative;
}

}  // namespace tamrik::test
