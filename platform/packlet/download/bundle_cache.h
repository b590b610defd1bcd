#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/packlet/format/catalog.h"

namespace tamrik::packlet {

/// A folder of downloaded bundles. Files are named after their digest alone, so nothing else that a
/// catalog says can choose a path. Any thread, and any number of processes.
class BundleCache {
 public:
  explicit BundleCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

  /// Creates the folder, and clears away the writes that a killed process left unfinished.
  void Prepare() const;

  /// A quick guess, from the file's size.
  bool Holds(const BundleEntry& bundle) const;

  /// Nothing if the file is missing or damaged.
  std::optional<std::string> Read(const BundleEntry& bundle) const;

  void Write(const BundleEntry& bundle, std::string_view bytes) const;

 private:
  std::filesystem::path PathOf(const BundleEntry& bundle) const;

  std::filesystem::path _folder;
};

}  // namespace tamrik::packlet
