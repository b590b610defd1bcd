#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tamrik {

std::string ReadFile(const std::filesystem::path& path);

/// Replaces the file by rename, so that it is never seen half written. Its folder must exist.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// Whether joining `relative` to a folder names something inside that folder: it is not absolute
/// and has no ".." segment and no zero byte.
bool StaysInside(std::string_view relative);

/// A new, empty folder that is removed with all it holds when this is destroyed.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

}  // namespace tamrik
