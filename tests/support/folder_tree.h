#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tamrik::test {

/// Contents by path, relative to some folder.
using Files = std::map<std::string, std::string>;

/// Creates the folders on the way, too.
void WriteFiles(const std::filesystem::path& folder, const Files& files);

/// The files at any depth of `folder` whose names end in `ending`, sorted.
std::vector<std::filesystem::path> FindFiles(const std::filesystem::path& folder,
                                             std::string_view ending = "");

}  // namespace tamrik::test
