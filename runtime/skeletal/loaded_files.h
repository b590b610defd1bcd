#pragma once

#include "platform/base/error.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/render/material.h"

namespace tamrik {

/// Fails if the asset is absent or destroyed; `what` names it in the error.
inline const std::string& TextOf(const std::shared_ptr<engine::TextAsset>& asset,
                                 std::string_view what) {
  if (!IsAlive(asset)) throw Error("the {} is missing", what);
  return asset->Bytes();
}

/// For textures that arrive at run time, whose alpha is not premultiplied.
inline std::shared_ptr<render::Material> NewSkeletonMaterial(
    const std::shared_ptr<render::Shader>& shader, const char* defaultShader) {
  auto material = std::make_shared<render::Material>(
      IsAlive(shader) ? shader : render::Shader::Find(defaultShader));
  material->SetInt("_StraightAlphaInput", 1);
  return material;
}

}  // namespace tamrik
