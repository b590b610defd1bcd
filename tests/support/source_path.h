#pragma once

#include <filesystem>

namespace tamrik::test {

/// The path of a file of the source tree, such as "examples/showcase".
std::filesystem::path SourcePath(const std::filesystem::path& relative);

}  // namespace tamrik::test
