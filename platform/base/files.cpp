/*
 * Reads and writes whole files, checks relative paths and manages temporary folders. Failures of
 * the C calls become exceptions whose text comes from errno. Writing goes to a partial file beside
 * the target, which takes the target's name only after it has been written and closed without
 * error.
 */
#include "platform/base/files.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tamrik {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// Reads errno, so call it before anything else can change that.
Error FileError(std::string_view action, const std::filesystem::path& path) {
  return Error("cannot {} {}: {}", action, path.string(), std::generic_category().message(errno));
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
  RefuseZeroBytes(path.native(), "a file's path");
  const File file(std::fopen(path.c_str(), "rbe"), std::fclose);
  if (!file) throw FileError("read", path);

  std::string bytes;
  // The size only saves reallocations; if it is unknown or wrong, the loop still reads to the end.
  std::error_code unknownSize;
  const auto size = std::filesystem::file_size(path, unknownSize);
  if (!unknownSize) bytes.reserve(size);

  char block[65536];
  while (const size_t count = std::fread(block, 1, sizeof block, file.get())) {
    bytes.append(block, count);
  }
  if (std::ferror(file.get())) throw FileError("read", path);
  return bytes;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  RefuseZeroBytes(path.native(), "a file's path");
  static std::atomic<unsigned> writes;
  // Process id and counter keep simultaneous writers, in this process or another, off each other's
  // partial file.
  const std::string partial = fmt::format("{}.{}-{}.partial", path.string(), getpid(), ++writes);

  File file(std::fopen(partial.c_str(), "wbe"), std::fclose);
  if (!file) throw FileError("write", path);
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // Closing flushes buffered bytes and can fail itself, so it comes first and its result counts.
  if (std::fclose(file.release()) != 0 || !written ||
      std::rename(partial.c_str(), path.c_str()) != 0) {
    // Built before the removal below, which may overwrite errno.
    const Error error = FileError("write", path);
    std::remove(partial.c_str());
    throw error;
  }
}

bool StaysInside(std::string_view relative) {
  if (relative.find('\0') != relative.npos) return false;
  // Backslashes count as separators, so "a\..\b" is refused, while "a..b" has no ".." segment and
  // passes.
  const std::string path = ReplaceAll(relative, "\\", "/");
  return !path.starts_with('/') && std::ranges::count(Split(path, '/'), "..") == 0;
}

TemporaryFolder::TemporaryFolder() {
  std::string name = std::filesystem::temp_directory_path() / "tamrik-XXXXXX";
  // Replaces the X's in place, so `name` then holds the real path.
  if (!mkdtemp(name.data())) throw FileError("create", name);
  _path = name;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace tamrik
