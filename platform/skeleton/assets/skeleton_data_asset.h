#pragma once

#include "platform/base/object.h"
#include "platform/skeleton/data/skeleton_data.h"

namespace tamrik::skeleton {

/// A skeleton's JSON, read against an atlas.
class SkeletonDataAsset final : public Object {
 public:
  /// 100 of the JSON's pixels to a unit of the world.
  static constexpr float defaultScale = 0.01f;

  /// Reads the JSON at once, and fails if it is faulty.
  SkeletonDataAsset(std::string jsonText, Atlas regions, float scale = defaultScale);

  const std::string json;
  /// Shared with the assets that are composed from this one.
  std::shared_ptr<Atlas> atlas;
  const std::shared_ptr<SkeletonData> data;
};

/// Reads atlas text whose pages are `textures`, in order. With no material, the pages are drawn
/// with that of the component that shows them.
Atlas BuildAtlas(std::string_view text,
                 const std::vector<std::shared_ptr<render::Texture>>& textures,
                 const std::shared_ptr<render::Material>& material = nullptr);

}  // namespace tamrik::skeleton
