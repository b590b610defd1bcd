/*
 * Creates scene objects, brings detached hierarchies into the scene, works out which objects are
 * active and takes hierarchies apart. An object starts detached with a transform of its own, and
 * EnterScene later links its hierarchy and marks every object in it as part of the scene.
 * Entering, switching on or off, reparenting and teardown go through RefreshActive, which settles
 * the flags from the top down and then refreshes the components of the objects that changed.
 */
#include "platform/engine/scene/scene_object.h"

#include <utility>

#include "platform/base/error.h"
#include "platform/engine/scene/scene.h"
#include "platform/lua/type.h"

namespace tamrik::engine {

std::shared_ptr<SceneObject> SceneObject::Create(std::string name, Transform* parent) {
  auto object = CreateDetached(std::move(name));
  object->EnterScene(parent);
  return object;
}

std::shared_ptr<SceneObject> SceneObject::CreateDetached(std::string name, Transform* parent) {
  auto object = std::make_shared<SceneObject>(Key());
  object->SetName(std::move(name));
  object->_transform = object->AddComponent<Transform>();
  // The new object is not in the scene, so SetParent throws for a parent that is; only a transform
  // outside the scene can be given here.
  object->_transform->SetParent(parent, false);
  return object;
}

std::shared_ptr<SceneObject> SceneObject::Find(std::string_view name) {
  const size_t slash = name.find('/');
  return Scene::Current().FindActive([&](SceneObject& object) -> SceneObject* {
    if (object.Name() == name) return &object;
    // For "a/b/c", an object named "a" is searched for "b/c" below it. An object whose whole name
    // is "a/b/c" has already matched above.
    if (slash == name.npos || object.Name() != name.substr(0, slash)) return nullptr;
    const Transform* below = object._transform->Find(name.substr(slash + 1));
    return below && below->Owner()._active ? &below->Owner() : nullptr;
  });
}

void SceneObject::EnterScene(Transform* parent) {
  if (_inScene || _transform->Parent()) throw Error("'{}' is not a detached root", Name());
  if (parent && !parent->Owner()._inScene)
    throw Error("'{}' is part of a template", parent->Name());
  _transform->CheckParent(parent);
  // SetParent refuses to move an object from a template into the scene, so the link is made
  // directly, once the checks have passed.
  _transform->Link(parent);
  // SetActiveFlags reads this flag on each object it visits, so the whole hierarchy needs it
  // before RefreshActive.
  for (const auto& object : Hierarchy()) object->_inScene = true;

  const Ref<Transform> newParent = parent;
  RefreshActive();
  if (newParent) newParent->AnnounceChildrenChanged();
}

void SceneObject::SetActive(bool active) {
  _activeSelf = active;
  RefreshActive();
}

// The flags of the whole hierarchy first, so that no event sees it half changed.
void SceneObject::RefreshActive() {
  std::vector<std::shared_ptr<Component>> affected;
  SetActiveFlags(affected);
  for (const auto& component : affected) component->Refresh();
}

void SceneObject::SetActiveFlags(std::vector<std::shared_ptr<Component>>& affected) {
  const Transform* parent = _transform->Parent();
  const bool active = _activeSelf && _inScene && IsIntact() && (!parent || parent->Owner()._active);
  // Children depend on this object only through _active, so an unchanged flag ends the walk.
  // Switching _activeSelf below an inactive parent gives false again and affects nothing.
  if (std::exchange(_active, active) == active) return;
  affected.insert(affected.end(), _components.begin(), _components.end());
  for (const auto& child : _transform->Children()) child->SetActiveFlags(affected);
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= layerCount) throw Error("there is no layer {}", layer);
  _layer = layer;
}

std::shared_ptr<Component> SceneObject::AddComponent(const lua::Type& type) {
  const lua::Type& base = lua::TypeOf<Component>();
  if (!type.IsA(base) || !type.create || &type == &base || &type == &lua::TypeOf<Transform>()) {
    throw Error("{} is not a component that can be added", type.name);
  }
  const std::shared_ptr<void> instance = type.create();
  const auto component = Shared(*static_cast<Component*>(type.CastTo(base, instance.get())));
  Attach(component);
  return component;
}

std::shared_ptr<Component> SceneObject::GetComponent(const lua::Type& type) const {
  for (const auto& component : _components) {
    if (IsOfType(*component, type)) return component;
  }
  return nullptr;
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
  if (!IsIntact()) throw Error("'{}' has been destroyed", Name());
  component->_owner = this;
  _components.push_back(component);
  component->Refresh();
}

void SceneObject::Detach(const Component& component) {
  std::erase_if(_components, [&](const auto& own) { return own.get() == &component; });
}

std::vector<std::shared_ptr<SceneObject>> SceneObject::Hierarchy(bool activeOnly) {
  std::vector<std::shared_ptr<SceneObject>> objects;
  std::vector<std::shared_ptr<SceneObject>> pending{Shared(*this)};
  while (!pending.empty()) {
    std::shared_ptr<SceneObject> object = std::move(pending.back());
    pending.pop_back();
    if (activeOnly && !object->_active) continue;
    const auto& children = object->_transform->Children();
    // Pushed in reverse so that the first child is popped next: children A and B go in as B, A,
    // and all of A's descendants come out before B.
    pending.insert(pending.end(), children.rbegin(), children.rend());
    objects.push_back(std::move(object));
  }
  return objects;
}

bool SceneObject::SendMessage(const std::string& method, const std::string& text) const {
  bool received = false;
  for (const auto& component : std::vector(_components)) {
    if (component->IsDestroyed()) continue;
    // A handler that fails did exist, so the message still counts as received.
    if (!Guarded([&] { received |= component->ReceiveMessage(method, text); })) received = true;
  }
  return received;
}

void SceneObject::TearDown() {
  // As the object is no longer intact, this switches off the whole hierarchy before its components
  // are destroyed one by one.
  RefreshActive();
  // Walks a copy, since destroying a component can change the list. The transform is left for last
  // because the children and the parent are reached through it.
  for (const auto& component : std::vector(_components)) {
    if (component != _transform) component->DestroyNow();
  }

  while (!_transform->Children().empty()) {
    const std::shared_ptr<SceneObject> child = _transform->Children().back();
    child->DestroyNow();
    // One whose own destruction led to ours is still here, and finishes without us.
    if (child->_transform->Parent() == _transform.get()) child->_transform->Unlink();
  }

  // Read before Unlink, which clears it.
  Transform* parent = _transform->Parent();
  _transform->Unlink();
  _transform->DestroyNow();
  // Others may still hold these components, so they must not keep a pointer to an object that is
  // going away.
  for (const auto& unfinished : std::exchange(_components, {})) unfinished->_owner = nullptr;
  if (parent && parent->Owner().IsIntact()) parent->AnnounceChildrenChanged();
}

bool IsOfType(Component& component, const lua::Type& type) {
  return lua::Identify(component).type->IsA(type);
}

}  // namespace tamrik::engine
