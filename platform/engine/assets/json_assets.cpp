/*
 * Builds objects from JSON, either one configuration object or a whole template hierarchy. Both
 * ways share a loader that turns references into other assets by asking the import request, which
 * completes paths from the referring file. For a template, the hierarchy is built first while each
 * component is noted with its JSON, and the members are filled afterwards. The loaders hold only a
 * reference to the request, so they must not outlive it.
 */
#include "platform/engine/assets/json_assets.h"

#include "platform/base/json.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik::engine {
namespace {

const lua::Type& NamedType(const Json& json) {
  if (!json.is_object() || !json.contains("type")) throw Error("the member \"type\" is missing");
  const std::string name = lua::Loader::ReadText(json["type"]);
  const lua::Type* type = lua::Type::Find(name);
  if (!type) throw Error("there is no class {}", name);
  return *type;
}

// A wanted SceneObject, or a base of it such as Object, is met by the object itself; any other
// type is looked for among its components.
std::shared_ptr<Object> AsWanted(SceneObject& object, const lua::Type& wanted) {
  if (lua::TypeOf<SceneObject>().IsA(wanted)) return Shared(object);
  if (auto component = object.GetComponent(wanted)) return component;
  throw Error("'{}' has no {}", object.Name(), wanted.name);
}

/// Loads in two passes, since a member may refer to any part of the hierarchy.
class TemplateLoader final : public AssetLoader {
 public:
  using AssetLoader::AssetLoader;

  std::shared_ptr<SceneObject> Load(const Json& json) {
    _root = BuildObject(json, nullptr);
    for (const auto& [component, members] : _components) {
      const auto [type, address] = lua::Identify(*component);
      try {
        LoadMembers(address, *type, *members);
      } catch (const Error& failure) {
        // Names the class and the object, since one template can hold the same class many times;
        // `Import` then puts the file's path in front.
        throw Error("{} on '{}': {}", type->name, component->Name(), failure.what());
      }
    }
    return _root;
  }

  std::shared_ptr<Object> Resolve(const std::string& reference, const lua::Type& wanted) override {
    if (!reference.starts_with('#')) return AssetLoader::Resolve(reference, wanted);
    if (reference == "#") return AsWanted(*_root, wanted);
    // Without its "#", "#Arm/Hand" is the path "Arm/Hand" below the root.
    const Transform* found = _root->GetTransform().Find(reference.substr(1));
    if (!found) throw Error("the template has no object {}", reference);
    return AsWanted(found->Owner(), wanted);
  }

 private:
  std::shared_ptr<SceneObject> BuildObject(const Json& json, Transform* parent) {
    const auto object = SceneObject::CreateDetached("", parent);
    ForEachMember(json, [&](const std::string& name, const Json& value) {
      if (name == "name") {
        object->SetName(ReadText(value));
      } else if (name == "active") {
        object->SetActive(ReadBoolean(value));
      } else if (name == "layer") {
        object->SetLayer(static_cast<int>(ReadInteger(value, 0, SceneObject::layerCount - 1)));
      } else if (name == "components") {
        ForEachElement(value, [&](const Json& component) { BuildComponent(component, *object); });
      } else if (name == "children") {
        ForEachElement(value,
                       [&](const Json& child) { BuildObject(child, &object->GetTransform()); });
      } else {
        throw Error("an object has no such member");
      }
    });
    return object;
  }

  void BuildComponent(const Json& json, SceneObject& object) {
    const lua::Type& type = NamedType(json);
    const bool isTransform = &type == &lua::TypeOf<Transform>();
    // An object already has its transform as its first component, so an entry for a transform
    // fills that one instead of adding another.
    _components.emplace_back(isTransform ? object.Components().front() : object.AddComponent(type),
                             &json);
  }

  std::shared_ptr<SceneObject> _root;
  // The pointers lead into the parsed JSON, which must outlive `Load`; in `ImportTemplate` it is a
  // temporary that lasts until the whole expression is done.
  std::vector<std::pair<std::shared_ptr<Component>, const Json*>> _components;
};

}  // namespace

std::shared_ptr<Object> AssetLoader::Resolve(const std::string& reference,
                                             const lua::Type& wanted) {
  // A component has no file of its own, so a reference to one names a template, and the component
  // is then taken from that template's root object.
  if (!wanted.IsA(lua::TypeOf<Component>())) return _request.Load(reference, wanted);

  // A component of another template; the share in it keeps that whole template.
  const auto other = _request.Load<SceneObject>(reference);
  return {other, AsWanted(*other, wanted).get()};
}

std::string AssetLoader::Locate(const std::string& reference) {
  return LocateAsset(reference, _request.path);
}

std::shared_ptr<Object> ImportConfiguration(ImportRequest& request) {
  const Json json = ParseJson(request.bytes);
  const lua::Type& type = NamedType(json);
  // A component needs an object to sit on, so it cannot be an asset by itself.
  if (!type.toObject || type.IsA(lua::TypeOf<Component>()))
    throw Error("{} is not a kind of asset", type.name);
  return std::static_pointer_cast<Object>(
      AssetLoader(request).LoadShared(lua::TypeOf<Object>(), json));
}

std::shared_ptr<Object> ImportTemplate(ImportRequest& request) {
  return TemplateLoader(request).Load(ParseJson(request.bytes));
}

}  // namespace tamrik::engine
