#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/packlet/format/catalog.h"

namespace tamrik::packlet {

/// Keeps its catalog.
using BundleEntryPointer = std::shared_ptr<const BundleEntry>;

/// The loaded catalogs, as one. Where two of them name an asset, the later one holds.
class CatalogIndex {
 public:
  /// Takes the place of a catalog from the same URL.
  void Add(const std::string& url, std::shared_ptr<const Catalog> catalog);

  /// The bundle that holds an asset. Fails if no catalog names it, as does `BundlesNeededBy`.
  const BundleEntryPointer& BundleOf(const std::string& assetPath) const;

  /// Its own, then those that it may refer into.
  std::vector<BundleEntryPointer> BundlesNeededBy(const std::string& assetPath) const;

  bool Has(const std::string& assetPath) const { return _places.contains(assetPath); }

  /// In the catalogs' order.
  std::vector<std::string> AssetsLabelled(const std::string& label) const;

 private:
  struct Source {
    std::string url;
    std::shared_ptr<const Catalog> catalog;
  };
  struct Place {
    const Catalog* catalog;
    BundleEntryPointer bundle;
  };

  const Place& PlaceOf(const std::string& assetPath) const;

  std::vector<Source> _sources;
  std::unordered_map<std::string, Place> _places;
};

}  // namespace tamrik::packlet
