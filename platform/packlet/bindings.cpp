#include "platform/packlet/bindings.h"

#include "platform/lua/declare.h"
#include "platform/packlet/packlet.h"

namespace tamrik::packlet {

void DeclareTypes() {
  lua::Declare<Location>("Packlet.Location").Property("internalId", &Location::internalId);

  lua::Declare<LoadHandle, engine::Operation>("Packlet.LoadHandle")
      .Property("asset", &LoadHandle::Asset)
      .Property("locations", &LoadHandle::Locations)
      .Property("size", &LoadHandle::Size);

  // The runtime adds the loads by path, since it knows the running game's folder.
  lua::Declare<Packlet>("Packlet")
      .Static("LoadContentCatalogAsync(url)", &Packlet::LoadContentCatalogAsync)
      .Static("LoadResourceLocationsAsync(label)", &Packlet::LoadResourceLocationsAsync)
      .Static("GetDownloadSizeAsync(labelOrAssetPath)", &Packlet::GetDownloadSizeAsync)
      .Static("Release(handle)", &Packlet::Release)
      .Static("ReleaseInstance(instance)",
              [](std::shared_ptr<Object> instance) {
                return instance && Packlet::ReleaseInstance(*instance);
              })
      .Static("StopAllDown", &Packlet::StopAllDown);
}

}  // namespace tamrik::packlet
