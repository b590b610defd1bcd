/*
 * Loads interface packages and hands out their items. `AddPackage` builds a package by reading its
 * description through the given loader and then registers it under the name found there.
 * `GetItemAsset` maps an item to a file beside the description, loads it through the same loader
 * and remembers the result. `RemovePackage` takes the package out of the registry and destroys the
 * assets whose loader asked for that.
 */
#include "platform/canvas/packages/ui_package.h"

#include <algorithm>

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/scope_exit.h"
#include "platform/engine/assets/import.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/instantiate.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/system.h"
#include "platform/lua/stored.h"

namespace tamrik::canvas {
namespace {

struct Registry final : engine::System {
  std::map<std::string, std::shared_ptr<UIPackage>> byName;
};

auto& Packages() { return engine::GetSystem<Registry>().byName; }

class BuiltInResources final : public engine::AssetSource {
 public:
  std::shared_ptr<Object> Load(const std::string& path, const lua::Type& wanted) override {
    if (!StaysInside(path)) throw Error("'{}' lies outside the built-in resources", path);
    // A path still in this list is being imported further up the call stack, so loading it again
    // would not end. Loading the same path twice in a row is fine, since it is taken off the list
    // in between.
    if (std::ranges::count(_loading, path) > 0) throw Error("{} refers to itself", path);
    _loading.push_back(path);
    const ScopeExit done = [&] { _loading.pop_back(); };
    const auto file = engine::GetOptions().filesDir / "resources" / path;
    // The import receives this same source, so what it loads through it is checked against the
    // same list.
    return engine::Import({path, ReadFile(file), wanted, *this});
  }

 private:
  std::vector<std::string> _loading;
};

}  // namespace

std::shared_ptr<UIPackage> UIPackage::AddPackage(const std::string& descFilePath) {
  return AddPackage(descFilePath, [](const std::string& name, const std::string& extension,
                                     const lua::Type& type) {
    return std::tuple(BuiltInResources().Load(name + extension, type), DestroyMethod::Unload);
  });
}

std::shared_ptr<UIPackage> UIPackage::AddPackage(const std::string& descFilePath,
                                                 LoadResource loader) {
  // Compares paths, since a package's name is known only once its description has been read.
  for (const auto& [name, package] : Packages()) {
    if (package->_path == descFilePath) return package;
  }
  const auto package = std::make_shared<UIPackage>(descFilePath, std::move(loader));
  // A taken name leaves the registry as it was, and the new package goes away with its last
  // pointer.
  if (!Packages().try_emplace(package->_name, package).second) {
    throw Error("there is an interface package named '{}' already", package->_name);
  }
  return package;
}

std::shared_ptr<UIPackage> UIPackage::GetByName(const std::string& name) {
  const auto found = Packages().find(name);
  return found == Packages().end() ? nullptr : found->second;
}

void UIPackage::RemovePackage(const std::string& name) {
  const auto removed = Packages().extract(name);
  if (!removed) throw Error("there is no interface package '{}'", name);
  // Callers may still hold the package. Emptying `_loaded` before anything is destroyed keeps it
  // from handing out a dead asset; a later request loads the item afresh.
  for (const auto& [key, resource] : std::exchange(removed.mapped()->_loaded, {})) {
    if (resource.release == DestroyMethod::Destroy) engine::Destroy(resource.asset);
  }
}

UIPackage::UIPackage(std::string path, LoadResource loader)
    : _path(std::move(path)), _loader(std::move(loader)) {
  const Resource file = Load(_path, ".package.json", lua::TypeOf<engine::TextAsset>());
  // The cast relies on `Load` having checked the type.
  const Json description = ParseJson(static_cast<engine::TextAsset&>(*file.asset).Bytes());
  if (!description.contains("name") || !description.contains("items")) {
    throw Error("the interface package {} needs a \"name\" and \"items\"", _path);
  }
  _name = lua::Loader::ReadText(description["name"]);
  lua::Loader::ForEachMember(description["items"], [&](const std::string& item, const Json& name) {
    _files[item] = lua::Loader::ReadText(name);
  });
}

std::shared_ptr<Object> UIPackage::GetItemAsset(const std::string& item, const lua::Type& type) {
  // The type is part of the key, so an item asked for as two types is loaded once for each.
  const std::pair key(item, type.index);
  if (const auto loaded = _loaded.find(key); loaded != _loaded.end()) return loaded->second.asset;
  const auto found = _files.find(item);
  if (found == _files.end())
    throw Error("the interface package '{}' has no item '{}'", _name, item);

  const std::string& file = found->second;
  // Splits at the first dot: "Icon.sprite.json" becomes "Icon" and ".sprite.json". Without a dot
  // the whole name is kept and the extension is empty.
  const size_t dot = std::min(file.find('.'), file.size());
  // Keeps the slash, so "UI/Main" gives "UI/". Without a slash `rfind` gives `npos`, adding 1
  // wraps to 0, and the folder is empty.
  const std::string folder = _path.substr(0, _path.rfind('/') + 1);
  const Resource resource = Load(folder + file.substr(0, dot), file.substr(dot), type);
  // Reached only after a successful load, so a failed one is tried again at the next request.
  _loaded[key] = resource;
  return resource.asset;
}

std::shared_ptr<engine::SceneObject> UIPackage::CreateObject(const std::string& item,
                                                             engine::Transform* parent) {
  const auto asset = GetItemAsset(item, lua::TypeOf<engine::SceneObject>());
  return engine::Instantiate(static_cast<engine::SceneObject&>(*asset), parent);
}

// Every resource of a package comes through here, the description included. Callers cast the asset
// without looking, which the type check below makes possible.
UIPackage::Resource UIPackage::Load(const std::string& name, const std::string& extension,
                                    const lua::Type& type) const {
  const auto [asset, release] = _loader(name, extension, type);
  if (!IsAlive(asset)) throw Error("cannot load {}{} for an interface package", name, extension);
  if (!lua::Identify(*asset).type->IsA(type))
    throw Error("{}{} is not a {}", name, extension, type.name);
  return {asset, release};
}

}  // namespace tamrik::canvas
