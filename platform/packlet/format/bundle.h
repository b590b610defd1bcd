#pragma once

#include <memory>
#include <span>
#include <string>

struct zip;

namespace tamrik::packlet {

struct BundledFile {
  std::string name;
  std::string bytes;
};

/// A zip file of assets, read in memory: an entry's name never meets the file system. One thread
/// at a time.
class Bundle {
 public:
  /// The same files always give the same bytes, so that players keep the bundles that a new release
  /// did not change. There must be at least one.
  static std::string Write(std::span<const BundledFile> files);

  /// Fails unless `bytes` are a zip file.
  explicit Bundle(std::string bytes);
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  /// Fails if the entry is missing or damaged.
  std::string Read(const std::string& name) const;

 private:
  std::string _bytes;
  std::unique_ptr<zip, void (*)(zip*)> _archive;
};

}  // namespace tamrik::packlet
