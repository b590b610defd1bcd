/*
 * Keeps bundles on disk under their digests and checks them again on the way out, so a damaged
 * file reads as a missing one and can simply be fetched anew.
 */
#include "platform/packlet/download/bundle_cache.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace tamrik::packlet {

namespace fs = std::filesystem;

void BundleCache::Prepare() const {
  fs::create_directories(_folder);

  // A younger file may be another process's write in progress.
  const auto abandoned = fs::file_time_type::clock::now() - std::chrono::minutes(10);
  for (const fs::directory_entry& file : fs::directory_iterator(_folder)) {
    const std::string name = file.path().filename();
    std::error_code gone;
    // If the file vanishes meanwhile, its time reads as the earliest possible, and the removal
    // then fails quietly.
    if (Contains(name, ".bundle.") && name.ends_with(".partial") &&
        file.last_write_time(gone) < abandoned) {
      fs::remove(file, gone);
    }
  }
}

bool BundleCache::Holds(const BundleEntry& bundle) const {
  std::error_code missing;
  // On an error file_size gives the largest integer, which no size accepted by the catalog reader
  // can equal.
  return fs::file_size(PathOf(bundle), missing) == bundle.size;
}

std::optional<std::string> BundleCache::Read(const BundleEntry& bundle) const try {
  // Spares reading and hashing a file whose size is already wrong.
  if (!Holds(bundle)) return std::nullopt;
  std::string bytes = ReadFile(PathOf(bundle));
  if (!bundle.Matches(bytes)) return std::nullopt;
  return bytes;
} catch (const Error&) {
  return std::nullopt;
}

void BundleCache::Write(const BundleEntry& bundle, std::string_view bytes) const {
  fs::create_directories(_folder);
  WriteFile(PathOf(bundle), bytes);
}

fs::path BundleCache::PathOf(const BundleEntry& bundle) const {
  return _folder / (bundle.sha256 + ".bundle");
}

}  // namespace tamrik::packlet
