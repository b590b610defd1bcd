/*
 * Turns JSON and atlas text into an asset: `BuildAtlas` pairs the pages with textures, and the
 * constructor reads the JSON against the finished atlas.
 */
#include "platform/skeleton/assets/skeleton_data_asset.h"

#include <cmath>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/render/texture.h"
#include "platform/skeleton/reading/atlas_reader.h"
#include "platform/skeleton/reading/skeleton_reader.h"

namespace tamrik::skeleton {

// Members are initialised in the order the class declares them, so `json` and `atlas` are in place
// when `data` is read from both.
SkeletonDataAsset::SkeletonDataAsset(std::string jsonText, Atlas regions, float scale)
    : json(std::move(jsonText)),
      atlas(std::make_shared<Atlas>(std::move(regions))),
      data(SkeletonReader(*atlas, scale).ReadSkeletonData(ParseJson(json))) {
  if (!std::isfinite(scale) || scale <= 0) throw Error("a skeleton's scale must be above 0");
}

Atlas BuildAtlas(std::string_view text,
                 const std::vector<std::shared_ptr<render::Texture>>& textures,
                 const std::shared_ptr<render::Material>& material) {
  size_t next = 0;
  return ReadAtlas(text, [&](AtlasPage& page) {
    // The size is tested first, so the index stays in range: with two textures, a third page
    // throws. Textures left over are ignored.
    if (next == textures.size() || !IsAlive(textures[next])) {
      throw Error("the atlas page '{}' has no texture", page.name);
    }
    page.texture = textures[next++];
    page.material = material;
  });
}

}  // namespace tamrik::skeleton
