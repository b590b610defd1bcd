#pragma once

#include "platform/engine/assets/import.h"
#include "platform/lua/stored.h"

namespace tamrik::engine {

/// Fills declared types from the JSON of one asset. A text that stands for an object names another
/// asset.
class AssetLoader : public lua::Loader {
 public:
  explicit AssetLoader(const ImportRequest& request) : _request(request) {}

  std::shared_ptr<Object> Resolve(const std::string& reference, const lua::Type& wanted) override;
  std::string Locate(const std::string& reference) override;

 private:
  const ImportRequest& _request;
};

/// "*.asset.json": the stored members of the class that the member "type" names.
std::shared_ptr<Object> ImportConfiguration(ImportRequest& request);

/// "*.prefab.json": a hierarchy of objects outside the scene. Each has a "name", "active", "layer",
/// "components" and "children", all optional. A component is written like a configuration asset;
/// in it, "#" stands for the template's root and "#Arm/Hand" for an object below it.
std::shared_ptr<Object> ImportTemplate(ImportRequest& request);

}  // namespace tamrik::engine
