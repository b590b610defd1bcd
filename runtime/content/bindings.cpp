#include "runtime/content/bindings.h"

#include "platform/engine/assets/import.h"
#include "platform/engine/scene/transform.h"
#include "platform/lua/declare.h"
#include "platform/packlet/bindings.h"
#include "runtime/content/asset_mgr.h"
#include "runtime/content/packlet_exporter.h"
#include "runtime/content/packlet_ui_package.h"
#include "runtime/core/declare_service.h"
#include "runtime/core/settings.h"

namespace tamrik {
namespace {

using packlet::Packlet;

/// Scripts name an asset as templates do: by its whole path, or from the running game's folder.
std::string Locate(std::string_view path) {
  return engine::LocateAsset(path, Settings::AssetsPackagePath);
}

}  // namespace

void DeclareContentTypes() {
  packlet::DeclareTypes();
  lua::Extend<Packlet>()
      .Static("LoadAssetAsync(path)",
              [](std::string_view path) {
                return Packlet::LoadAssetAsync(Locate(path), lua::TypeOf<Object>());
              })
      .Static("LoadAssetAsync(path, type)",
              [](std::string_view path, const lua::Type& type) {
                return Packlet::LoadAssetAsync(Locate(path), type);
              })
      .Static("InstantiateAsync(path, parent)",
              [](std::string_view path, engine::Transform* parent) {
                return Packlet::InstantiateAsync(Locate(path), parent);
              });

  lua::Extend<canvas::UIPackage>()
      .StaticField("_loadFromPackletPath", &PackletUIPackage::_loadFromPackletPath)
      .Static("AddPackage(descFilePath, isPacklet)", &PackletUIPackage::AddPackage);

  lua::Declare<PackletExporter>("PackletExporter")
      .Static("KeepAsyncOperationHandle1(handle)", &PackletExporter::KeepAsyncOperationHandle1);

  DeclareService<AssetMgr>("TamrikFramework.Platform.AssetMgr")
      .Method("Initialize(luaLabel, succeedCallback, failCallback)", &AssetMgr::Initialize)
      .Method("ConfigMobileWritablePath", &AssetMgr::ConfigMobileWritablePath)
      .Method("LoadComponent(catalogUrl, luaLabel, skipLoadCatalog, succeedCallback, failCallback)",
              [](AssetMgr& self, std::string url, std::string label, std::optional<bool> skip,
                 Action succeed, Action fail) {
                return self.LoadComponent(url, label, skip.value_or(false), succeed, fail);
              })
      .Method("UnloadComponent(luaLabel)", &AssetMgr::UnloadComponent)
      .Method("LoadAssetAsync(packagePath, type)", &AssetMgr::LoadAssetAsync)
      .Method("GetAssetCache(packagePath, useAssetPath)", &AssetMgr::GetAssetCache)
      .Defaults(true)
      .Method("ClearAssetCache(packagePath, useAssetPath)", &AssetMgr::ClearAssetCache)
      .Defaults(true)
      .Method("GetReleaseMethod(type)", &AssetMgr::GetReleaseMethod)
      .Method("AddLuaScriptPath(path)", &AssetMgr::AddLuaScriptPath)
      .Method("Cleanup", &AssetMgr::Cleanup);
}

}  // namespace tamrik
