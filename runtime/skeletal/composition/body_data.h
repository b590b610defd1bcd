#pragma once

#include "platform/engine/assets/text_asset.h"
#include "platform/render/texture.h"

namespace tamrik {

/// The three files of a skeleton that others are merged into.
struct SpineBodyData {
  std::shared_ptr<engine::TextAsset> resAtlas;
  std::shared_ptr<engine::TextAsset> resSkeletJson;
  std::shared_ptr<render::Texture> resTexture;
};

/// The three files of a part, and the name fragments that say what it contributes.
struct SpinePartData : SpineBodyData {
  std::vector<std::string> usedParts;
};

}  // namespace tamrik
