#pragma once

#include "platform/canvas/packages/ui_package.h"
#include "runtime/content/asset_mgr.h"

namespace tamrik {

/// Lets interface packages come from a game's content. Their files must be in the asset cache.
struct PackletUIPackage {
  static inline const canvas::UIPackage::LoadResource _loadFromPackletPath =
      [](const std::string& name, const std::string& extension, const lua::Type&) {
        return std::tuple(AssetMgr::Instance().GetAssetCache(name + extension, true),
                          canvas::DestroyMethod::Unload);
      };

  static std::shared_ptr<canvas::UIPackage> AddPackage(const std::string& descFilePath,
                                                       bool isPacklet) {
    return isPacklet ? canvas::UIPackage::AddPackage(descFilePath, _loadFromPackletPath)
                     : canvas::UIPackage::AddPackage(descFilePath);
  }
};

}  // namespace tamrik
