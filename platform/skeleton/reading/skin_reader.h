#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/data/skeleton_data.h"
#include "platform/skeleton/reading/json_view.h"

namespace tamrik::skeleton {

/// An item of a "skins" list, and the name that its skin is to have.
struct SkinSource {
  JsonView json;
  std::string name;
};

/// Reads skins for `data`, without adding them to it. They are read together because a linked mesh
/// may have its parent in any of them, or in a skin that the data already has.
std::vector<std::shared_ptr<Skin>> ReadSkins(const std::vector<SkinSource>& sources,
                                             const Atlas& atlas, const SkeletonData& data,
                                             float scale);

}  // namespace tamrik::skeleton
