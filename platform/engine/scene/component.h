#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/object.h"
#include "platform/lua/binding/table_call.h"

namespace tamrik::engine {

class Routine;
class SceneObject;
class Task;
class Transform;

enum class UpdatePhase { Fixed, Frame, Late };

/// An update that the scene can run without reading its component: a Lua function called with a
/// table. Components lie all over the heap; the scene keeps these together, in update order.
struct DirectUpdate {
  lua::TableCall call;  ///< Unset: the scene calls the component's update.
  /// Called while a failure of the call is being handled; may throw another in its place.
  void (*fail)(const void* owner) = nullptr;
  const void* owner = nullptr;
};

/// A part of a scene object. It *runs* while it is enabled and its object is active.
///
/// The engine calls the virtual events, each inside a catch that logs its failure. An event may
/// add, move, disable or destroy anything.
class Component : public Object {
 public:
  /// Its object's.
  const std::string& Name() const override;
  void SetName(std::string name) override;

  /// Fails once the component is destroyed.
  SceneObject& Owner() const;
  Transform& GetTransform() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsRunning() const { return _running; }

  /// Runs the routine up to its first wait. It is stopped when the object is deactivated or the
  /// component destroyed. Fails on an inactive object.
  Routine StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Tells the scene that what `DirectUpdateOf` gives has changed, for this component or another.
  static void DirectUpdatesChanged() { ++_directUpdateChanges; }

  /// Takes a message that names a method: the host's, or an animation's. False if it has no such.
  virtual bool ReceiveMessage(const std::string& /*method*/, const std::string& /*text*/) {
    return false;
  }

 protected:
  /// Once, when the component is first on an active object.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before its first update.
  virtual void Start() {}
  virtual void OnDisable() {}
  /// Only if it woke.
  virtual void OnDestroy() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  /// The object, or one of its ancestors, has another parent.
  virtual void OnTransformParentChanged() {}
  /// The object has gained or lost a child, or its children's order has changed.
  virtual void OnTransformChildrenChanged() {}

  /// Joins or leaves the components that get that update.
  void WantUpdates(UpdatePhase phase, bool wanted);

  /// What may stand for the update of that phase until `DirectUpdatesChanged` is next called. The
  /// scene asks only while the component runs and wants that update.
  virtual DirectUpdate DirectUpdateOf(UpdatePhase /*phase*/) const { return {}; }

  void TearDown() final;

 private:
  friend class Scene;
  friend class SceneObject;
  friend class Transform;

  // A component that doesn't override one of these is asked once and then costs nothing.
  virtual void FixedUpdate() { WantUpdates(UpdatePhase::Fixed, false); }
  virtual void Update() { WantUpdates(UpdatePhase::Frame, false); }
  virtual void LateUpdate() { WantUpdates(UpdatePhase::Late, false); }

  /// Wakes, starts running or stops, as the flags now say.
  void Refresh();

  static uint8_t Bit(UpdatePhase phase) { return 1 << static_cast<int>(phase); }

  static inline uint64_t _directUpdateChanges = 0;

  bool _enabled = true;
  bool _running = false;
  bool _awake = false;
  bool _waking = false;
  bool _started = false;
  uint8_t _wantedUpdates = 0b111;
  uint8_t _listedUpdates = 0;
  SceneObject* _owner = nullptr;
  std::vector<std::shared_ptr<Task>> _routines;
};

}  // namespace tamrik::engine
