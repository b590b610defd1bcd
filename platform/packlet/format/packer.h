#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/packlet/format/catalog.h"

namespace tamrik::packlet {

/// The label of a game's own scripts. Any other makes a folder a separately loaded component.
constexpr std::string_view gameLabel = "lua";

/// Where the catalog lies in a packed folder. The bundles lie beside it.
constexpr std::string_view catalogFile = "Android/catalog.json";

/// The name of the game or component in `folder`, which is the folder's own.
std::string ContentName(const std::filesystem::path& folder);

/// Packs every file of `folder` but the hidden ones into `output`, and returns the catalog.
///
/// Scripts carry `label` and go into bundles of their own, which a launch fetches. The other assets
/// may refer to each other and to scripts, so each of their bundles needs all the rest. The catalog
/// is written last and earlier bundles are left in place: a folder can be packed while it is
/// served.
Catalog Pack(const std::filesystem::path& folder, const std::filesystem::path& output,
             std::string_view label = gameLabel);

}  // namespace tamrik::packlet
