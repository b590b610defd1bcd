#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamrik::packlet {

/// What the packer writes before every bundle's id. Content is built once and served from anywhere,
/// so the runtime puts the real server in its place.
constexpr std::string_view placeholderPrefix = "http://localhost/";

/// The most that a bundle, or an asset once unpacked, may hold.
constexpr uint64_t maxContentBytes = uint64_t{1} << 30;

/// A catalog's record of one bundle.
struct BundleEntry {
  /// Its URL, before rewriting.
  std::string id{};
  uint64_t size = 0;
  /// 64 lower-case hexadecimal digits.
  std::string sha256;
  /// Carried by each of its assets.
  std::vector<std::string> labels{};
  /// The other bundles, by position in the catalog, that its assets may refer into.
  std::vector<size_t> needs{};
  /// Asset paths, which are also the names of the bundle's entries.
  std::vector<std::string> assets{};

  /// Whether these are the very bytes that the catalog vouches for.
  bool Matches(std::string_view bytes) const;
};

/// The table of contents of a game or a component.
struct Catalog {
  /// Reads text from outside. Fails on anything malformed, so that users need check nothing again.
  static Catalog Parse(std::string_view text);

  std::string Write() const;

  std::vector<BundleEntry> bundles;
};

/// In the form of `BundleEntry::sha256`.
std::string Sha256(std::string_view bytes);

}  // namespace tamrik::packlet
