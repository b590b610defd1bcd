#pragma once

#include <string>
#include <string_view>

#include "platform/base/object.h"
#include "platform/lua/type.h"

namespace tamrik::engine {

/// Where an importer gets the assets that its own refers to.
class AssetSource {
 public:
  virtual ~AssetSource() = default;

  /// The asset at a full asset path, imported as a `wanted`. Never null: it fails instead.
  virtual std::shared_ptr<Object> Load(const std::string& path, const lua::Type& wanted) = 0;
};

struct ImportRequest {
  std::string path;  ///< The full asset path.
  std::string bytes;
  /// For a file that can be read in several ways, such as a picture as a texture or as a sprite.
  const lua::Type& wanted;
  AssetSource& source;

  /// Another asset that this one names; see `LocateAsset`.
  std::shared_ptr<Object> Load(std::string_view reference, const lua::Type& type) const;

  template <class T>
  std::shared_ptr<T> Load(std::string_view reference) const {
    return std::static_pointer_cast<T>(Load(reference, lua::TypeOf<T>()));
  }
};

/// Turns a file into an object, or fails.
using Importer = std::shared_ptr<Object> (*)(ImportRequest&);

/// Of the endings that a path has, the longest decides.
void RegisterImporter(std::string ending, Importer importer);

/// Imports a file by its ending; as a `TextAsset` if that is wanted or no importer takes it. Fails
/// unless the result is a `wanted`. The asset is named after its file, without the endings.
std::shared_ptr<Object> Import(ImportRequest request);

/// The full asset path that `reference` names from within the asset at `from`. A reference is a
/// full path ("Assets/…") or one from the folder of that asset's game. "x.lua" stands for
/// "x.lua.bytes".
std::string LocateAsset(std::string_view reference, std::string_view from);

}  // namespace tamrik::engine
