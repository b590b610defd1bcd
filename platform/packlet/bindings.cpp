/*
 * Describes the content delivery classes to Lua: each chain declares one type, then adds its
 * members, with every description following the member it belongs to.
 */
#include "platform/packlet/bindings.h"

#include "platform/lua/declare.h"
#include "platform/packlet/packlet.h"

namespace tamrik::packlet {

// To be run once, since `Type::Declare` throws for a type or name that is declared already. Where
// a signature lists parameters, `Type::Add` compares their number with what the function takes, so
// a changed C++ signature needs its text here changed as well.
void DeclareTypes() {
  lua::Declare<Location>("Packlet.Location")
      .Property("internalId", &Location::internalId)
      .Describe("An asset's path, or a bundle's URL as the packer wrote it.");

  // These properties are bound to getter methods and have no setter, so a script can read a load's
  // results but not assign them.
  lua::Declare<LoadHandle, engine::Operation>("Packlet.LoadHandle")
      .DescribeType(
          "One asynchronous load and its result. Each result is empty before the load has "
          "succeeded, after the release, and for a load of another kind. An asset stays loaded "
          "until every handle on it has been given to `Packlet.Release`.")
      .Property("asset", &LoadHandle::Asset)
      .Describe("The asset, or the copy that `InstantiateAsync` made of it.")
      .Property("locations", &LoadHandle::Locations)
      .Describe("Of a `LoadResourceLocationsAsync`.")
      .Property("size", &LoadHandle::Size)
      .Describe("Of a `GetDownloadSizeAsync`, in bytes.");

  // The runtime adds the loads by path, since it knows the running game's folder.
  lua::Declare<Packlet>("Packlet")
      .DescribeType(
          "Content delivery: loads assets by path from the bundles that catalogs list. Everything "
          "is forgotten when the game ends.")
      .Static("LoadContentCatalogAsync(url)", &Packlet::LoadContentCatalogAsync)
      .Describe(
          "Adds a catalog, whose bundles can then be loaded from; the handle needs no release.")
      .Static("LoadResourceLocationsAsync(label)", &Packlet::LoadResourceLocationsAsync)
      .Describe("Of every asset that carries the label; possibly none.")
      .Static("GetDownloadSizeAsync(labelOrAssetPath)", &Packlet::GetDownloadSizeAsync)
      .Describe(
          "How many bytes loading a label's assets, or else the asset of that path, would "
          "download.")
      .Static("Release(handle)", &Packlet::Release)
      .Describe(
          "Gives back one user of the asset; a load under way fails. Nil, and a handle released "
          "already, are ignored.")
      .Static("ReleaseInstance(instance)",
              [](std::shared_ptr<Object> instance) {
                // `Packlet::ReleaseInstance` takes a reference, so a null pointer has to be caught
                // before it is dereferenced; the result is then false, as for an object that no
                // handle made.
                return instance && Packlet::ReleaseInstance(*instance);
              })
      .Describe(
          "Releases the handle that made `instance` with `InstantiateAsync`, destroying it; false, "
          "with nothing done, if none did.")
      .Static("StopAllDown", &Packlet::StopAllDown)
      .Describe("Fails the bundle requests in flight; those still queued go ahead.");
}

}  // namespace tamrik::packlet
