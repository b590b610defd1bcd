/*
 * Packs a folder into bundles and a catalog that describes them. Pack gathers the files by asset
 * path, writes scripts and other assets in separate batches, and then adds the labels and the
 * needs, which depend on where each bundle ends up in the catalog. Bundle names come from their
 * contents, so a changed bundle gets a new name beside the old one.
 */
#include "platform/packlet/format/packer.h"

#include <algorithm>
#include <map>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/packlet/format/bundle.h"

namespace tamrik::packlet {
namespace {

namespace fs = std::filesystem;

/// A bundle is closed once it holds this much, so that large content downloads in parallel.
constexpr size_t fullBundleBytes = 4 << 20;

/// By asset path.
using Files = std::map<std::string, fs::path>;

// Both maps are sorted by asset path, so the order in which the file system lists files does not
// affect the bundles.
struct Content {
  Files scripts;
  Files others;
};

void CheckLabel(std::string_view label) {
  // A component's label is a part of its bundles' file names and URLs.
  const auto misfit = [](unsigned char c) { return c <= ' ' || c == 0x7f; };
  // The dollar sign is kept back because Pack uses it to set the label off in names. Bytes above
  // 0x7f pass, so labels may be UTF-8.
  if (label.empty() || label.find_first_of("$/\\?#%") != label.npos ||
      std::ranges::any_of(label, misfit)) {
    throw Error("'{}' cannot be a label: it is empty, or holds a space or one of $ / \\ ? # %",
                label);
  }
}

void AddFile(Content& content, std::string assetPath, const fs::path& file) {
  // A script a.lua is stored as a.lua.bytes. If the folder also holds a file of that name, the two
  // collide below and packing fails.
  if (assetPath.ends_with(".lua")) assetPath += ".bytes";
  if (!StaysInside(assetPath)) throw Error("{} cannot be an asset path", assetPath);
  // A batch takes its last file while it holds under 4 MiB, so its contents stay below 516 MiB,
  // well within what the catalog reader accepts for a bundle.
  if (fs::file_size(file) > maxContentBytes / 2) throw Error("{} is too large", file.string());

  Files& files = assetPath.ends_with(".lua.bytes") ? content.scripts : content.others;
  if (!files.emplace(assetPath, file).second) throw Error("two files would be {}", assetPath);
}

Content FindContent(const fs::path& folder, const fs::path& bundleFolder) {
  const std::string prefix = "Assets/Game/" + ContentName(folder) + "/";
  Content content;
  fs::recursive_directory_iterator entry(folder, fs::directory_options::follow_directory_symlink);
  for (; entry != fs::end(entry); ++entry) {
    const fs::path& path = entry->path();
    std::error_code absent;
    // Skips earlier output when packing into a folder inside the source. If the bundle folder does
    // not exist yet, the comparison is simply false.
    if (path.filename().string().starts_with('.') || fs::equivalent(path, bundleFolder, absent)) {
      // Keeps the walk out of a skipped folder, so nothing below it is packed either.
      entry.disable_recursion_pending();
    } else if (entry->is_regular_file()) {
      AddFile(content, prefix + path.lexically_relative(folder).generic_string(), path);
    }
  }
  return content;
}

BundleEntry WriteBundle(const std::vector<BundledFile>& files, const fs::path& bundleFolder,
                        const std::string& stem) {
  const std::string bytes = Bundle::Write(files);
  BundleEntry entry{.size = bytes.size(), .sha256 = Sha256(bytes)};
  // The first 16 digits of the digest are enough for the name; the catalog holds the full one.
  const std::string name = fmt::format("{}-{:.16}.bundle", stem, entry.sha256);
  entry.id = fmt::format("{}{}/{}", placeholderPrefix, bundleFolder.filename().string(), name);
  for (const BundledFile& file : files) entry.assets.push_back(file.name);
  WriteFile(bundleFolder / name, bytes);
  return entry;
}

std::vector<BundleEntry> WriteBundles(const Files& files, const fs::path& bundleFolder,
                                      const std::string& stem) {
  std::vector<BundleEntry> bundles;
  for (auto file = files.begin(); file != files.end();) {
    std::vector<BundledFile> batch;
    // The size is tested before a file is added, so each batch gets at least one. Files of 3, 2
    // and 6 MiB make two bundles, of 5 and 6 MiB before compression.
    for (size_t size = 0; file != files.end() && size < fullBundleBytes; ++file) {
      batch.push_back({file->first, ReadFile(file->second)});
      size += batch.back().bytes.size();
    }
    bundles.push_back(WriteBundle(batch, bundleFolder, stem));
  }
  return bundles;
}

}  // namespace

std::string ContentName(const fs::path& folder) {
  const fs::path path = fs::absolute(folder).lexically_normal();
  // After normalizing, a path such as demo/ ends in a separator and has no file name, so the name
  // comes from its parent path.
  return (path.has_filename() ? path : path.parent_path()).filename().string();
}

Catalog Pack(const fs::path& folder, const fs::path& output, std::string_view label) {
  CheckLabel(label);
  if (!fs::is_directory(folder)) throw Error("{} is not a folder", folder.string());
  const fs::path catalogPath = output / catalogFile;
  const fs::path bundleFolder = catalogPath.parent_path();
  const Content content = FindContent(folder, bundleFolder);
  fs::create_directories(bundleFolder);

  // The label ui gives names that begin with $ui$scripts or $ui$assets; the game's own have no
  // mark.
  const std::string mark = label == gameLabel ? "" : fmt::format("${}$", label);
  Catalog catalog{WriteBundles(content.scripts, bundleFolder, mark + "scripts")};
  for (BundleEntry& bundle : catalog.bundles) bundle.labels.emplace_back(label);

  std::vector<BundleEntry> others = WriteBundles(content.others, bundleFolder, mark + "assets");
  // Counted before the loop, which moves bundles into the catalog as it goes.
  const size_t bundleCount = catalog.bundles.size() + others.size();
  for (BundleEntry& bundle : others) {
    for (size_t need = 0; need < bundleCount; ++need) {
      // The catalog's current size is the position this bundle is about to take, so it leaves
      // itself out. With one script bundle and two others, the others need 0 and 2, then 0 and 1.
      if (need != catalog.bundles.size()) bundle.needs.push_back(need);
    }
    catalog.bundles.push_back(std::move(bundle));
  }

  WriteFile(catalogPath, catalog.Write());
  return catalog;
}

}  // namespace tamrik::packlet
