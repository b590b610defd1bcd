/*
 * Loads a skeleton through one import request: the atlas text beside it, the picture of each page
 * by name, then the asset at the default scale.
 */
#include "platform/skeleton/assets/skeleton_files.h"

#include "platform/engine/assets/text_asset.h"
#include "platform/render/texture.h"
#include "platform/skeleton/assets/skeleton_data_asset.h"
#include "platform/skeleton/reading/atlas_reader.h"

namespace tamrik::skeleton {

std::shared_ptr<Object> ImportSkeleton(engine::ImportRequest& request) {
  // "art/hero.skeleton.json" gives the stem "art/hero" and the folder "art/". The path must end in
  // `skeletonEnding`, as only its length is cut off.
  const std::string stem = request.path.substr(0, request.path.size() - skeletonEnding.size());
  // With no slash, `rfind` gives npos, which wraps to 0 when 1 is added, so the folder is empty.
  const std::string folder = stem.substr(0, stem.rfind('/') + 1);
  const auto atlasText = request.Load<engine::TextAsset>(stem + ".atlas");
  Atlas atlas = ReadAtlas(atlasText->Bytes(), [&](AtlasPage& page) {
    page.texture = request.Load<render::Texture2D>(folder + page.name);
  });
  return std::make_shared<SkeletonDataAsset>(std::move(request.bytes), std::move(atlas));
}

}  // namespace tamrik::skeleton
