/*
 * Copies scene objects and assets by way of the members that their Lua types describe. For a
 * hierarchy, CopyShape first builds the objects and components and registers each pair with the
 * copier; the members follow when each original has its twin. The copy stays outside the scene
 * until EnterScene, so members are in place before it enters.
 */
#include "platform/engine/scene/instantiate.h"

#include "platform/lua/stored.h"

namespace tamrik::engine {
namespace {

/// Copies in two passes, since a member may refer to any part of the hierarchy.
class HierarchyCopy {
 public:
  explicit HierarchyCopy(SceneObject& original) : _root(CopyShape(original, nullptr)) {
    // Only the root is renamed: "Door" becomes "Door(Clone)", while its children keep their names.
    _root->SetName(original.Name() + "(Clone)");
    // The second pass: a reference to a later sibling or a child can now be led to its copy.
    for (const auto& [from, to] : _components) {
      const auto [type, address] = lua::Identify(*from);
      _copier.CopyMembers(lua::Identify(*to).address, address, *type);
    }
  }

  const std::shared_ptr<SceneObject>& Root() const { return _root; }

  std::shared_ptr<Component> CopyOf(const Component& original) const {
    for (const auto& [from, to] : _components) {
      if (from == &original) return to;
    }
    // Null for a component that CopyShape skipped, since it has no twin of its own.
    return nullptr;
  }

 private:
  std::shared_ptr<SceneObject> CopyShape(SceneObject& original, Transform* parent) {
    if (!original.IsIntact()) throw Error("'{}' has been destroyed", original.Name());
    auto copy = SceneObject::CreateDetached(original.Name(), parent);
    copy->SetActive(original.ActiveSelf());
    copy->SetLayer(original.Layer());
    _copier.AddCopy(original, copy);

    for (const auto& component : original.Components()) {
      const lua::Type& type = *lua::Identify(*component).type;
      // One whose class is not declared is some other component's private part, made by that one.
      if (&type == &lua::TypeOf<Component>()) continue;
      const bool isTransform = component.get() == &original.GetTransform();
      // A new object already has its transform, as its first component, so that one is paired
      // rather than added again.
      const auto twin = isTransform ? copy->Components().front() : copy->AddComponent(type);
      _copier.AddCopy(*component, twin);
      _components.emplace_back(component.get(), twin);
    }
    for (const auto& child : original.GetTransform().Children())
      CopyShape(*child, &copy->GetTransform());
    return copy;
  }

  lua::Copier _copier;
  std::vector<std::pair<Component*, std::shared_ptr<Component>>> _components;
  // Declared last because its initializer runs CopyShape, which fills the two members above; they
  // must be constructed by then.
  std::shared_ptr<SceneObject> _root;
};

std::shared_ptr<Object> CopyAsset(Object& original) {
  const auto [type, address] = lua::Identify(original);
  // Refused before anything is made: a type without `create` offers no way to build an instance.
  if (!type->create || original.IsDestroyed()) throw Error("this {} cannot be copied", type->name);
  const std::shared_ptr<void> instance = type->create();
  lua::Copier().CopyMembers(instance.get(), address, *type);
  const auto copy = Shared(*type->toObject(instance.get()));
  copy->SetName(original.Name() + "(Clone)");
  return copy;
}

}  // namespace

std::shared_ptr<SceneObject> InstantiateDetached(SceneObject& original) {
  return HierarchyCopy(original).Root();
}

std::shared_ptr<SceneObject> Instantiate(SceneObject& original, Transform* parent) {
  auto copy = InstantiateDetached(original);
  copy->EnterScene(parent);
  return copy;
}

std::shared_ptr<Object> InstantiateObject(Object& original, Transform* parent) {
  if (auto* object = dynamic_cast<SceneObject*>(&original)) return Instantiate(*object, parent);
  const auto* component = dynamic_cast<Component*>(&original);
  if (!component) return CopyAsset(original);

  // The whole object is copied, since a component cannot stand without its owner; the twin is then
  // looked up by the original's address.
  const HierarchyCopy copy(component->Owner());
  copy.Root()->EnterScene(parent);
  return copy.CopyOf(*component);
}

}  // namespace tamrik::engine
