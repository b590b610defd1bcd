/*
 * Merges the loaded catalogs into one map from asset path to bundle. `Add` rebuilds that map, and
 * the lookups read it through `PlaceOf`, which throws for an unknown path.
 */
#include "platform/packlet/catalog_index.h"

#include <algorithm>

#include "platform/base/error.h"

namespace tamrik::packlet {

void CatalogIndex::Add(const std::string& url, std::shared_ptr<const Catalog> catalog) {
  // A catalog loaded again moves to the end, and so overrides all the others.
  std::erase_if(_sources, [&](const Source& source) { return source.url == url; });
  _sources.push_back({url, std::move(catalog)});

  // Rebuilt from nothing, so that assets found only in a replaced catalog disappear.
  _places.clear();
  for (const Source& source : _sources) {
    for (const BundleEntry& bundle : source.catalog->bundles) {
      // The bundle pointer shares ownership of the whole catalog, which also keeps the plain
      // `catalog` pointer valid.
      const Place place{source.catalog.get(), BundleEntryPointer(source.catalog, &bundle)};
      for (const std::string& asset : bundle.assets) _places[asset] = place;
    }
  }
}

const BundleEntryPointer& CatalogIndex::BundleOf(const std::string& assetPath) const {
  return PlaceOf(assetPath).bundle;
}

std::vector<BundleEntryPointer> CatalogIndex::BundlesNeededBy(const std::string& assetPath) const {
  const Place& place = PlaceOf(assetPath);
  std::vector bundles{place.bundle};
  // `needs` holds indexes into the same catalog's bundles: with needs 2 and 5, the result is the
  // asset's own bundle, then those two.
  for (const size_t need : place.bundle->needs) {
    bundles.emplace_back(place.bundle, &place.catalog->bundles[need]);
  }
  return bundles;
}

std::vector<std::string> CatalogIndex::AssetsLabelled(const std::string& label) const {
  std::vector<std::string> assets;
  for (const Source& source : _sources) {
    for (const BundleEntry& bundle : source.catalog->bundles) {
      if (std::ranges::count(bundle.labels, label) == 0) continue;
      // Skips assets that a later catalog has taken over, even if the label is missing there.
      std::ranges::copy_if(bundle.assets, std::back_inserter(assets),
                           [&](const auto& asset) { return BundleOf(asset).get() == &bundle; });
    }
  }
  return assets;
}

const CatalogIndex::Place& CatalogIndex::PlaceOf(const std::string& assetPath) const {
  const auto found = _places.find(assetPath);
  if (found == _places.end()) throw Error("no loaded catalog has {}", assetPath);
  return found->second;
}

}  // namespace tamrik::packlet
