/*
 * Imports assets on demand and shares each one while somebody holds it. `Obtain` looks in
 * `_loaded` first and otherwise imports; during an import the engine calls back into `Load` for
 * each reference, which runs `Obtain` again one level deeper. `_imports` is the stack of those
 * levels.
 */
#include "platform/packlet/asset_library.h"

#include <algorithm>

#include "platform/base/scope_exit.h"

namespace tamrik::packlet {

constexpr size_t maxReferenceDepth = 32;

AssetShare AssetLibrary::Find(const std::string& path, const lua::Type& wanted) const {
  const auto found = _loaded.find({path, &wanted});
  AssetShare asset = found == _loaded.end() ? nullptr : found->second.lock();
  // `Has` must come first, since `BundleOf` throws for a path that no catalog names. A differing
  // digest means that a later catalog changed the bundle, so the old asset no longer counts.
  const bool current = asset && IsAlive(asset->object) && _catalogs.Has(path) &&
                       _catalogs.BundleOf(path)->sha256 == asset->bundleDigest;
  return current ? asset : nullptr;
}

AssetShare AssetLibrary::Obtain(const std::string& path, const lua::Type& wanted) {
  if (AssetShare loaded = Find(path, wanted)) return loaded;

  // Only importing it tells what an asset asked for by a base type is, and so if we have it
  // already.
  AssetShare asset = ImportAfresh(path, wanted);
  const lua::Type& actual = *lua::Identify(*asset->object).type;
  // If the asset was already loaded under its actual type, that one is kept and the fresh import
  // dropped, so that both requests share one object.
  if (AssetShare earlier = Find(path, actual)) asset = std::move(earlier);
  _loaded[{path, &actual}] = asset;
  _loaded[{path, &wanted}] = asset;
  return asset;
}

std::shared_ptr<Object> AssetLibrary::Load(const std::string& path, const lua::Type& wanted) {
  const AssetShare dependency = Obtain(path, wanted);
  // Nested imports have been popped by now, so the last entry is again the asset that made this
  // reference.
  _imports.back().asset->dependencies.push_back(dependency);
  return dependency->object;
}

AssetShare AssetLibrary::ImportAfresh(const std::string& path, const lua::Type& wanted) {
  const auto isThis = [&](const Import& each) {
    return each.path == path && each.wanted == &wanted;
  };
  if (std::ranges::any_of(_imports, isThis)) throw Error("{} refers back to itself", path);
  // With 32 imports under way, a 33rd nested one is refused.
  if (_imports.size() == maxReferenceDepth) throw Error("references lead too deep at {}", path);

  const BundleEntry& bundle = *_catalogs.BundleOf(path);
  const auto asset = std::make_shared<LoadedAsset>(LoadedAsset{.bundleDigest = bundle.sha256});
  _imports.push_back({path, &wanted, asset});
  // Pops on failure too; a leftover entry would make the next attempt look like a circular
  // reference.
  const ScopeExit finish = [&] { _imports.pop_back(); };
  asset->object = engine::Import({path, _bundles.Get(bundle).Read(path), wanted, *this});
  return asset;
}

}  // namespace tamrik::packlet
