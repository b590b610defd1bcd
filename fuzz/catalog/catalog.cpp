/*
 * Parses the input as a bundle catalog, indexes it under one URL, and then looks up the labels and
 * assets of each bundle through that index.
 */
#include "fuzz/target.h"
#include "platform/base/files.h"
#include "platform/packlet/catalog_index.h"

void tamrik::fuzz::Run(std::string_view input) {
  using namespace packlet;
  const auto catalog = std::make_shared<Catalog>(Catalog::Parse(input));
  CatalogIndex index;
  index.Add("url", catalog);

  for (const BundleEntry& bundle : catalog->bundles) {
    // filename() keeps only what follows the last separator, so "a/b" gives "b" and is caught.
    Require(std::filesystem::path(bundle.sha256).filename() == bundle.sha256,
            "a digest is a plain file name");
    for (const std::string& label : bundle.labels) index.AssetsLabelled(label);
    for (const std::string& asset : bundle.assets) {
      Require(StaysInside(asset), "an asset path stays inside its game");
      for (const auto& needed : index.BundlesNeededBy(asset)) {
        Require(needed->size <= maxContentBytes, "a needed bundle is of a size that can be held");
      }
    }
  }
}
