#pragma once

#include <memory>
#include <typeinfo>

namespace tamrik::engine {

/// A layer's own state and frame work, from its first use until the engine unloads. Systems run in
/// the order they were made, and are destroyed in the opposite order, after every scene object.
class System {
 public:
  virtual ~System() = default;

  /// First in a frame, paused or not: take in what other threads and devices have for us.
  virtual void BeginFrame() {}
  /// Once `Input` shows this frame's touches and keys.
  virtual void HandleInput() {}
  /// In each fixed step, after the components' fixed updates.
  virtual void FixedStep() {}
  /// Between the routines and the late updates.
  virtual void Animate() {}
  virtual void Layout() {}
  virtual void Draw() {}

  virtual void OnPause(bool /*paused*/) {}
  virtual void UnloadUnusedAssets() {}
};

System* FindSystem(const std::type_info& type);
System& AddSystem(const std::type_info& type, std::unique_ptr<System> (*create)());

/// Null unless the system has been made and the engine has not unloaded since.
template <class T>
T* FindSystem() {
  return static_cast<T*>(FindSystem(typeid(T)));
}

/// Makes the system on first use. Fails while the engine is not loaded.
template <class T>
T& GetSystem() {
  if (T* system = FindSystem<T>()) return *system;
  return static_cast<T&>(
      AddSystem(typeid(T), []() -> std::unique_ptr<System> { return std::make_unique<T>(); }));
}

}  // namespace tamrik::engine
