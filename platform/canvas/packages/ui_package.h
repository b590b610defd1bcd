#pragma once

#include <map>
#include <tuple>

#include "platform/base/callback.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik::canvas {

/// What becomes of a resource when its package is removed: it is destroyed, or only let go of.
enum class DestroyMethod { Destroy, Unload, None };

/// A named set of interface templates and the assets that go with them.
///
/// The package at "UI/Main" is described by "UI/Main.package.json", which holds its "name" and its
/// "items": the names of files in the same folder, by item name. Items are loaded on first use.
/// Unloading the engine removes every package.
class UIPackage {
 public:
  /// Gives the resource `name` + `extension`, or null, and how to release it.
  using LoadResource = Callback<std::tuple<std::shared_ptr<Object>, DestroyMethod>(
      const std::string& name, const std::string& extension, const lua::Type& type)>;

  /// From the engine's built-in resources: what the host has put in `<files folder>/resources`.
  static std::shared_ptr<UIPackage> AddPackage(const std::string& descFilePath);
  /// Gives the package that is already there if one has that path. Fails, and adds nothing, if the
  /// description is missing or malformed or its name is taken.
  static std::shared_ptr<UIPackage> AddPackage(const std::string& descFilePath,
                                               LoadResource loader);
  static std::shared_ptr<UIPackage> GetByName(const std::string& name);
  static void RemovePackage(const std::string& name);

  UIPackage(std::string path, LoadResource loader);

  const std::string& Name() const { return _name; }
  std::shared_ptr<Object> GetItemAsset(const std::string& item, const lua::Type& type);
  /// An instance of an item that is a template.
  std::shared_ptr<engine::SceneObject> CreateObject(const std::string& item,
                                                    engine::Transform* parent);

 private:
  struct Resource {
    std::shared_ptr<Object> asset;
    DestroyMethod release;
  };

  Resource Load(const std::string& name, const std::string& extension, const lua::Type& type) const;

  std::string _path, _name;
  LoadResource _loader;
  std::map<std::string, std::string> _files;                   ///< by item
  std::map<std::pair<std::string, size_t>, Resource> _loaded;  ///< by item and type
};

}  // namespace tamrik::canvas
