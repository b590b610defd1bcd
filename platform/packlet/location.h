#pragma once

#include <functional>
#include <string>

namespace tamrik::packlet {

/// Where something that a catalog names is to be found.
struct Location {
  enum class ResourceType { Asset, AssetBundle };

  /// An asset's path, or a bundle's URL as the packer wrote it.
  std::string internalId;
  ResourceType resourceType = ResourceType::Asset;
};

/// Gives the id under which a location is fetched. If it fails, so do the loads that need it.
using InternalIdTransform = std::function<std::string(const Location&)>;

}  // namespace tamrik::packlet
