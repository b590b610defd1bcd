/*
 * Registers the content classes with the script engine: Packlet's loading calls, the UI packages,
 * PackletExporter and the AssetMgr service. Scripts get two ways to load. Packlet's functions
 * return a handle that the script itself must release, while AssetMgr's routines put the handle
 * into a cache that is read with GetAssetCache. AddPackage depends on the second way, since it
 * expects its files in that cache. The lambdas only adapt paths and optional arguments; the work
 * is done in the classes they call.
 */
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
  // The folder setting is read at each call, not when the types are declared, so "Art/hero.png"
  // follows AssetsPackagePath when it changes.
  return engine::LocateAsset(path, Settings::AssetsPackagePath);
}

}  // namespace

void DeclareContentTypes() {
  // Declares Packlet's own types first; the Extend below adds to them.
  packlet::DeclareTypes();
  lua::Extend<Packlet>()
      .Static("LoadAssetAsync(path)",
              [](std::string_view path) {
                // Asks for the base class Object, so the file's own import decides the type. The
                // handle bypasses AssetMgr: GetAssetCache does not find the asset, and Cleanup's
                // walk over the cached paths does not reach it.
                return Packlet::LoadAssetAsync(Locate(path), lua::TypeOf<Object>());
              })
      .Describe(
          "Loads the asset at a path in the running game's folder (\"Art/hero.png\"), or a whole "
          "asset path, as whatever its file imports as. Wait on the handle, or give it "
          "`WhenDone(f)`; a failure shows in the handle and as a warning in the log. The asset "
          "stays loaded until `Packlet.Release(handle)`; dropping the handle does not release it.")
      .Static("LoadAssetAsync(path, type)",
              [](std::string_view path, const lua::Type& type) {
                // Shares its name with the entry above and differs by the extra type argument.
                // Both go through Locate, so a path means the same in either form.
                return Packlet::LoadAssetAsync(Locate(path), type);
              })
      .Describe("As the class asks: a picture as an `Engine.Sprite` or an `Engine.Texture2D`, say.")
      .Static("InstantiateAsync(path, parent)",
              [](std::string_view path, engine::Transform* parent) {
                // AssetMgr::Cleanup offers each active object that it does not spare to
                // Packlet::ReleaseInstance before it falls back to Destroy, so copies still active
                // at a game's end pass through there.
                return Packlet::InstantiateAsync(Locate(path), parent);
              })
      .Describe(
          "Loads a template and copies it into the scene under `parent`; the handle's `asset` is "
          "the copy, and releasing the handle destroys it.");

  // The functions come from PackletUIPackage but are added to canvas::UIPackage, so scripts see a
  // single class. Before AddPackage(path, true), the package's files must have been loaded through
  // AssetMgr, for example by LoadComponent or LoadAssetAsync, and those routines must have
  // finished.
  lua::Extend<canvas::UIPackage>()
      .StaticField("_loadFromPackletPath", &PackletUIPackage::_loadFromPackletPath)
      .Describe("Where `AddPackage(path, true)` last looked.")
      .Static("AddPackage(descFilePath, isPacklet)", &PackletUIPackage::AddPackage)
      .Describe(
          "With `isPacklet`, from the game's content, whose files must be in the asset cache "
          "already; otherwise from the built-in resources.");

  lua::Declare<PackletExporter>("PackletExporter")
      .Static("KeepAsyncOperationHandle1(handle)", &PackletExporter::KeepAsyncOperationHandle1)
      .Describe("Releases, despite its name, the handle of a size query.");

  // A member pointer does not carry the C++ default arguments, so Defaults(true) repeats the
  // default of useAssetPath from the header for GetAssetCache and ClearAssetCache. Change both
  // places together, or scripts and C++ callers will look under different keys when they leave the
  // argument out.
  DeclareService<AssetMgr>("TamrikFramework.Platform.AssetMgr")
      .DescribeType(
          "The asset cache: loads catalogs and their labelled scripts, and keeps each loaded asset "
          "under its asset path until it is released. Its loads are routines: start one with "
          "`AssetMgr.Instance:StartCoroutine(...)`.")
      .Method("Initialize(luaLabel, succeedCallback, failCallback)", &AssetMgr::Initialize)
      .Describe(
          "The launch's content start-up, as a routine: sets up the caches, then loads the game's "
          "catalog and every asset labelled `luaLabel` (\"lua\").")
      .Method("ConfigMobileWritablePath", &AssetMgr::ConfigMobileWritablePath)
      .Describe(
          "A routine that points the download cache and the picture caches at the running game's "
          "folders.")
      .Method("LoadComponent(catalogUrl, luaLabel, skipLoadCatalog, succeedCallback, failCallback)",
              [](AssetMgr& self, std::string url, std::string label, std::optional<bool> skip,
                 Action succeed, Action fail) {
                // The optional lets a script pass nil for skipLoadCatalog, which stands before the
                // callbacks and so cannot simply be left off. LoadComponent(url, "shop", nil,
                // done, failed) gives false here, and the catalog is loaded first.
                return self.LoadComponent(url, label, skip.value_or(false), succeed, fail);
              })
      .Describe(
          "A routine that loads a separately packed component: its catalog (unless "
          "`skipLoadCatalog`) and every asset with its label, then calls `succeedCallback()` or "
          "`failCallback()`. A run that fails keeps the assets that did load.")
      .Method("UnloadComponent(luaLabel)", &AssetMgr::UnloadComponent)
      .Describe(
          "Releases the cached assets under the component's folder, \"Assets/Game/LABEL/\", and "
          "its label's locations.")
      .Method("LoadAssetAsync(packagePath, type)", &AssetMgr::LoadAssetAsync)
      .Describe(
          "A routine that loads the asset into the cache, unless it is there; `GetAssetCache` "
          "tells the outcome. A path that failed stays failed until it is cleared.")
      .Method("GetAssetCache(packagePath, useAssetPath)", &AssetMgr::GetAssetCache)
      .Defaults(true)
      .Describe(
          "The cached asset, or nil if it is not cached or failed to load. `packagePath` is inside "
          "the running game's folder; with `useAssetPath` false, a whole asset path.")
      .Method("ClearAssetCache(packagePath, useAssetPath)", &AssetMgr::ClearAssetCache)
      .Defaults(true)
      .Describe("Releases the cached asset and forgets it, a failure too.")
      .Method("GetReleaseMethod(type)", &AssetMgr::GetReleaseMethod)
      .Describe("How handles of that class are released; nil for a class that no asset has.")
      .Method("AddLuaScriptPath(path)", &AssetMgr::AddLuaScriptPath)
      .Describe(
          "Appends to `Settings.LuaScriptsFolder`; the caller supplies the \";\" in front. Gives "
          "the new list.")
      .Method("Cleanup", &AssetMgr::Cleanup)
      .Describe(
          "At a game's end: destroys every active object but those that finish the exit, releases "
          "all that is cached and forgets the catalogs. The `Exit` component calls it.");
}

}  // namespace tamrik
