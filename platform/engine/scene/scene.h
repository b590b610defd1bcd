#pragma once

#include <array>
#include <functional>
#include <map>

#include "platform/engine/scene/scene_object.h"

namespace tamrik::engine {

/// The one scene: it owns the root objects and runs their components' frame events.
class Scene {
 public:
  /// Fails while the engine is not loaded.
  static Scene& Current();

  /// In the order in which they were made.
  std::vector<std::shared_ptr<SceneObject>> Roots() const;

  /// Every active object, each before its children.
  std::vector<std::shared_ptr<SceneObject>> ActiveObjects() const;

  /// The first thing that `search` gives for an active object. `search` must not change the scene.
  std::shared_ptr<SceneObject> FindActive(
      const std::function<SceneObject*(SceneObject&)>& search) const;

  /// The first component of that type on an active object, or null.
  template <class T>
  std::shared_ptr<T> FindComponent() const {
    const auto object =
        FindActive([](SceneObject& each) { return each.GetComponent<T>() ? &each : nullptr; });
    return object ? object->template GetComponent<T>() : nullptr;
  }

  // The frame loop's.
  void RunStarts();
  void RunUpdates(UpdatePhase phase);
  void RunDestroys();
  void AnnouncePause(bool paused);
  void AnnounceFocus(bool focused);
  void DestroyAll();

 private:
  friend class Component;
  friend class Transform;
  friend void Destroy(Object& object);

  using Components = std::vector<std::shared_ptr<Component>>;

  struct Listed {
    std::shared_ptr<Component> component;
    DirectUpdate direct;
  };

  void AddRoot(std::shared_ptr<SceneObject> root);
  void RemoveRoot(const SceneObject& root);
  /// Has a running component started, or entered for the updates that it wants.
  void Enlist(Component& component);
  /// None unless the component runs and wants that update.
  static DirectUpdate DirectUpdateOf(const Component& component, UpdatePhase phase);

  std::map<int, std::shared_ptr<SceneObject>> _roots;  ///< By instance id.
  Components _starting;
  std::array<std::vector<Listed>, 3> _updating;  ///< By phase. Those that drop out leave lazily.
  /// By phase: how many changes there had been when every direct update was last read.
  std::array<uint64_t, 3> _directUpdatesAt{};
  std::vector<std::shared_ptr<Object>> _doomed;
  bool _closed = false;
};

/// Destroys a scene object with its children, a component or an asset, at the end of the frame.
void Destroy(Object& object);

template <class Pointer>
requires requires(const Pointer& object) { Destroy(*object); }
void Destroy(const Pointer& object) {
  if (object) Destroy(*object);
}

}  // namespace tamrik::engine
