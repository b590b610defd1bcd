#pragma once

#include "platform/base/log.h"
#include "platform/engine/scene/transform.h"

namespace tamrik::lua {
class Type;
}

namespace tamrik::engine {

/// A named node of the scene, or of a template, and the owner of its components.
class SceneObject final : public Object {
  struct Key {};

 public:
  static constexpr int layerCount = 32;

  /// An active object in the scene, at its parent's origin.
  static std::shared_ptr<SceneObject> Create(std::string name, Transform* parent = nullptr);

  /// An object outside the scene, whose components don't wake: a template, or a copy in the making.
  static std::shared_ptr<SceneObject> CreateDetached(std::string name, Transform* parent = nullptr);

  /// The first active object of that name; "a/b" is a child b of an a. Null if there is none.
  static std::shared_ptr<SceneObject> Find(std::string_view name);

  explicit SceneObject(Key) {}
  ~SceneObject() override { DestroyNow(); }

  /// Brings a detached hierarchy into the scene, where its components wake.
  void EnterScene(Transform* parent = nullptr);
  bool IsInScene() const { return _inScene; }
  /// Neither destroyed nor being destroyed.
  bool IsIntact() const { return !IsBeingDestroyed(); }

  Transform& GetTransform() const { return *_transform; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _active; }
  void SetActive(bool active);

  int Layer() const { return _layer; }
  void SetLayer(int layer);

  /// On an active object the component has woken by the time this returns.
  template <class T>
  std::shared_ptr<T> AddComponent() {
    auto component = std::make_shared<T>();
    Attach(component);
    return component;
  }
  std::shared_ptr<Component> AddComponent(const lua::Type& type);

  /// `T` may be any base of a component, such as a listener interface. Null if there is none.
  template <class T>
  std::shared_ptr<T> GetComponent() const {
    for (const auto& component : _components) {
      if (auto found = std::dynamic_pointer_cast<T>(component)) return found;
    }
    return nullptr;
  }
  std::shared_ptr<Component> GetComponent(const lua::Type& type) const;

  template <class T>
  std::shared_ptr<T> GetOrAddComponent() {
    const auto found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }

  /// On this object or the nearest ancestor that has one.
  template <class T>
  std::shared_ptr<T> GetComponentInParent() const {
    const auto found = GetComponent<T>();
    const Transform* parent = _transform->Parent();
    return found || !parent ? found : parent->Owner().GetComponentInParent<T>();
  }

  template <class T>
  std::vector<std::shared_ptr<T>> GetComponents() const {
    std::vector<std::shared_ptr<T>> all;
    for (const auto& component : _components) {
      if (auto found = std::dynamic_pointer_cast<T>(component)) all.push_back(std::move(found));
    }
    return all;
  }

  /// The transform first.
  const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

  /// This object and its descendants, each before its children.
  std::vector<std::shared_ptr<SceneObject>> Hierarchy(bool activeOnly = false);

  /// Raises an event on every running component that is a `Listener`, logging each one's failure.
  template <class Listener, class Raise>
  void Notify(Raise&& raise) const {
    for (const auto& component : std::vector(_components)) {
      auto* listener = dynamic_cast<Listener*>(component.get());
      if (listener && component->IsRunning()) Guarded([&] { raise(*listener); });
    }
  }

  /// False if no component has such a method.
  bool SendMessage(const std::string& method, const std::string& text) const;

 private:
  friend class Component;
  friend class Transform;

  void Attach(std::shared_ptr<Component> component);
  void Detach(const Component& component);
  void RefreshActive();
  void SetActiveFlags(std::vector<std::shared_ptr<Component>>& affected);
  void TearDown() override;

  std::shared_ptr<Transform> _transform;
  std::vector<std::shared_ptr<Component>> _components;
  int _layer = 0;
  bool _activeSelf = true;
  bool _active = false;
  bool _inScene = false;
};

/// Whether `component` is of a declared type, or of one derived from it.
bool IsOfType(Component& component, const lua::Type& type);

}  // namespace tamrik::engine
